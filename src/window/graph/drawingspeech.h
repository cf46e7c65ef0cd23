// What a screen reader is told of the drawings: the end of each, as a notification, and what the
// plotting area shows now, as its description.
#pragma once

#include "plotting/fields.h"
#include "window/picture/drawingrecord.h"

#include <cstddef>
#include <optional>
#include <QObject>
#include <QString>

class Form1;
class Notification;

// The words for a drawing's end: whole, or stopped part-way. A velocity line's v0 and a are named
// only when they are not concealed.
QString drawingEndText(PictureEventKind kind, const FieldTexts& fields, bool whole, bool concealed);

// What the plotting area shows: the texts of the last axes drawn, whether a grid is drawn, and how
// many velocity lines.
struct PictureContents {
    std::optional<FieldTexts> axes;
    bool grid = false;
    std::size_t lines = 0;
};
// The area's description: what is drawn, and nothing that is not.
QString pictureDescription(const PictureContents& contents);

class DrawingSpeech : public QObject {
    Q_OBJECT
public:
    // Follows window's drawings and clears; the notification lives in window, shown as nothing.
    explicit DrawingSpeech(Form1& window);

    const Notification& notification() const { return *m_notification; }
    // Tells what the area shows now through described().
    void describe();

signals:
    void described(const QString& description);

private:
    void drawingEnded(PictureEventKind kind, const FieldTexts& fields, bool whole);

    const Form1& m_window;
    Notification* m_notification;
};
