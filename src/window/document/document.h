// The picture as a document: what makes the window's picture and fields what they are, as a value
// that a task file stores and Undo and Redo go back and forth between.
#pragma once

#include "plotting/fields.h"
#include "window/graph/displacement/displacement.h"
#include "window/picture/drawingrecord.h"

#include <optional>

struct Document {
    // pic1's drawings since it was last cleared; replayed, they make its pixels.
    DrawingRecord record;
    // The six fields' texts.
    FieldTexts fields;
    // The displacement shaded over the picture, if any.
    std::optional<ShownDisplacement> displacement;
    friend bool operator==(const Document&, const Document&) = default;
};
