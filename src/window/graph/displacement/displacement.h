// The displacement under a velocity line between two moments, worked out from s = v0·t + a·t²/2,
// and the words and numbers the picture writes it out in.
#pragma once

#include "plotting/operations.h"

#include <optional>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <variant>

// Two moments of a line, in seconds, from < to.
struct TimeInterval {
    double from = 0;
    double to = 0;
    friend bool operator==(const TimeInterval&, const TimeInterval&) = default;
};

struct Displacement {
    double s = 0; // signed, metres: what lies below v = 0 counts negative
    // The path travelled, metres, when the body stops and turns back inside the interval.
    std::optional<double> path;
};

// The area between the line and v = 0 from `from` to `to`, signed, and the path where the line
// crosses v = 0 strictly inside.
Displacement displacementOf(const VelocityLineValues& line, TimeInterval interval);

// At most six significant digits, a decimal comma, no rounding residue, "−" (U+2212) for minus,
// and no minus on zero: 12, 0,5, −2,25, 3,33333; beyond 10^15 or below 10^-6, 1,5·10^20 with a
// raised exponent.
QString writtenNumber(double value);

// The lines written over the shading: the heading, the worked formula, and the path when the
// line turns inside. concealed replaces every result and substitution by «?», and gives the path
// whether or not the line turns.
QStringList displacementText(const VelocityLineValues& line, TimeInterval interval, bool concealed);

// What the dialog's fields ask of the user, and why a reading was refused.
struct IntervalRefusal {
    enum class Field { From, To };
    Field field = Field::From;
    QString message;
};

// Reads «от t =» and «до t =» as the window's fields are read (a decimal comma or point; an empty
// field is 0), and refuses a moment outside 0 … tMax or a «до» not above «от».
std::variant<TimeInterval, IntervalRefusal> readInterval(QStringView fromText, QStringView toText,
                                                         double tMax);
