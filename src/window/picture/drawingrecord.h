// What was drawn on the picture since it was last cleared, in order, with the field texts each
// drawing read: enough to draw the picture again, at a page's resolution.
#pragma once

#include "plotting/operations.h"

#include <optional>
#include <vector>

enum class DrawingKind { Axes, Grid, VelocityLine, Erasing };

struct PictureDrawing {
    DrawingKind kind;
    FieldTexts fields;
};

// The operation a kind of drawing runs on pic1, without the record of lines kept beside it.
void DrawAgain(const PictureDrawing& drawing, Surface& pic1);

class DrawingRecord {
public:
    // One drawing of pic1 begins, with the texts it reads; each begun drawing ends once.
    void started(DrawingKind kind, const FieldTexts& fields);
    // It ran to its end or to a failure, which it meets again at the same place when drawn again;
    // or it was stopped part-way, whole = false.
    void ended(bool whole);
    // pic1 was filled with its background.
    void cleared();

    const std::vector<PictureDrawing>& drawings() const { return m_drawings; }
    // Whether drawing the record again in its order makes what pic1 shows: not while a drawing
    // runs, nor once drawings have interleaved (one ran nested in another's DoEvents), one was
    // stopped part-way, or the area was cleared under a running one, until the next clear.
    bool isReproducible() const { return m_open == 0 && !m_broken; }
    // The texts read by the last drawing of that kind on the record.
    std::optional<FieldTexts> last(DrawingKind kind) const;

private:
    std::vector<PictureDrawing> m_drawings;
    int m_open = 0;
    bool m_broken = false;
};

// Draws the drawings again, in their order, all at once: no event runs meanwhile. A drawing that
// failed fails again where it did and the next one goes on, as on screen.
void Replay(const std::vector<PictureDrawing>& drawings, Surface& pic1);
