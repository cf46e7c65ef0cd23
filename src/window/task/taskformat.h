// The task file: the window's fields, hidden state, record of drawings and displacement as
// versioned JSON, read by a pure function from any bytes to a task or a Russian reason.
#pragma once

#include "plotting/fields.h"
#include "window/graph/displacement/displacement.h"
#include "window/picture/drawingrecord.h"

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <variant>
#include <vector>

// The window's document (Form1::document) and whether v0 and a are hidden.
struct Task {
    FieldTexts fields; // the lower end with them, as the drawings read it
    bool initialValuesHidden = false;
    // Ended drawings only: a drawing under way is saved as though stopped where it is.
    DrawingRecord record;
    std::optional<ShownDisplacement> displacement;
    friend bool operator==(const Task&, const Task&) = default;
};

// The format this program writes: a reader of major version 1 draws every 1.x file, ignoring
// what a later minor version adds; a later major version is refused.
inline constexpr int TaskFormatMajor = 1;
inline constexpr int TaskFormatMinor = 0;
// A lesson's task holds tens of drawings and clears; drawn again on opening, these bounds take
// seconds. The drawings nest no deeper than on the screen (Form1::MostNestedDrawings).
inline constexpr qsizetype MostTaskBytes = 8 * 1024 * 1024;
inline constexpr qsizetype MostTaskDrawings = 10'000;
inline constexpr int MostTaskNesting = 256;
// A field holds at most this many characters (QLineEdit's own bound).
inline constexpr qsizetype MostFieldCharacters = 32767;

// Indented UTF-8 JSON; v0 and a concealed wherever they were hidden.
QByteArray writeTask(const Task& task);

// The task the bytes hold, or why they hold none: a Russian reason starting in lower case, to
// follow the words that name the file.
std::variant<Task, QString> readTask(QByteArrayView bytes);
