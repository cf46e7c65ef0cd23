// The crosshair moved along the velocity line nearest it, from one place that matters to the next,
// each told by its name: the way a blind pupil finds the line, its ends and its crossings.
#pragma once

#include "plotting/fields.h"
#include "plotting/operations.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QPoint>

class Crosshair;
class PictureBox;
class ReadOutSpeech;
class VelocityLines;

class LineWalk : public QObject {
    Q_OBJECT
public:
    // What the walk needs to know of the picture beyond the lines: whether a grid is drawn, and
    // the texts the last axes drawn read (nothing without axes).
    struct Picture {
        std::function<bool()> gridShown;
        std::function<std::optional<FieldTexts>()> axes;
    };

    // Keys on area while the crosshair shows: Ctrl+Home and Ctrl+End to the line's start and end,
    // Ctrl+Right and Ctrl+Left to the next and the previous place, Page Up and Page Down one
    // label step of v up and down.
    LineWalk(PictureBox& area, const VelocityLines& lines, Crosshair& crosshair,
             ReadOutSpeech& speech, Picture picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool walk(int key);
    bool stepByLabel(int key);

    PictureBox& m_area;
    const VelocityLines& m_lines;
    Crosshair& m_crosshair;
    ReadOutSpeech& m_speech;
    Picture m_picture;
    // The line walked last and the pixel the walk left the crosshair on: while it stands there,
    // the walk goes on along that line, also where another line crosses it.
    std::optional<VelocityLineValues> m_walking;
    QPoint m_left;
};
