// Keeps pic1's record of drawings as they begin and end and as clears come, nested ones at their
// place in the drawing they ran in: the one record the page, the lines and undo are made from.
#pragma once

#include "window/picture/drawingrecord.h"

#include <QObject>
#include <vector>

class DrawingRecorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const DrawingRecord& record() const { return m_record; }
    // The record as it would stand were every running drawing stopped now, where it is.
    DrawingRecord stoppedNow() const;

    // A drawing of pic1 begins, with the texts it reads, inside the innermost one running; each
    // begun drawing ends once, innermost first. Nested places are read from DrawingPasses.
    void started(PictureEventKind kind, const FieldTexts& fields, bool concealed);
    void ended(DrawingEnd end);
    // pic1 was filled with its background. With nothing running, what was drawn before is gone
    // for good, and so is its record.
    void cleared(PictureEventKind kind);
    // pic1 was cleared to be drawn afresh from another record, with nothing running.
    void restart();
    // «Показать»: no drawing on the record keeps v0 and a from being shown any more.
    void giveAway();

signals:
    void changed();

private:
    DrawingRecord m_record;
    // The drawings begun and not yet ended, outermost first.
    std::vector<int> m_open;
};
