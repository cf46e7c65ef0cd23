// The displacement dialog's two moments read from their fields, or refused with the reason why.
#pragma once

#include "window/graph/displacement/displacement.h"

#include <QString>
#include <QStringView>
#include <variant>

// What the dialog's fields ask of the user, and why a reading was refused.
struct IntervalRefusal {
    enum class Field { From, To };
    Field field = Field::From;
    QString message;
};

// Reads «от t =» and «до t =» in every form the dialog and the menu write a moment (a comma or a
// point, ·10⁻⁶ or e-6, «с» after it; an empty field is 0), and refuses a field that holds anything
// more, a moment outside 0 … tMax, or a «до» not above «от».
std::variant<TimeInterval, IntervalRefusal> readInterval(QStringView fromText, QStringView toText,
                                                         double tMax);
