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
    // pic1 now shows `record`, which took `cost` to draw (nothing of it running): cleared to be
    // drawn afresh, or put back as it was.
    void restart(const DrawingRecord& record = {}, std::int64_t cost = 0);
    // How long the drawings on the record took to draw so far, nanoseconds, what ran nested in
    // them counted once and the rest of the event loop's time not at all: what drawing the record
    // again is likely to take.
    std::int64_t cost() const;
    // «Показать»: no drawing on the record keeps v0 and a from being shown any more.
    void giveAway();

signals:
    void changed();

private:
    DrawingRecord m_record;
    struct Open {
        int index;
        std::int64_t startedAt;     // SteadyNanoseconds
        std::int64_t eventsAtStart; // EventNanoseconds
    };
    // The drawings begun and not yet ended, outermost first.
    std::vector<Open> m_open;
    std::int64_t m_cost = 0; // of the drawings that have ended
};
