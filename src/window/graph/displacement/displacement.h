// The displacement under a velocity line between two moments, worked out from s = v0·t + a·t²/2,
// and the words the picture writes it out in.
#pragma once

#include "plotting/operations.h"

#include <optional>
#include <QString>
#include <QStringList>

// Two moments of a line, in seconds, from < to.
struct TimeInterval {
    double from = 0;
    double to = 0;
    friend bool operator==(const TimeInterval&, const TimeInterval&) = default;
};

// A displacement shaded on the picture: under which line, between which moments.
struct ShownDisplacement {
    VelocityLineValues line;
    TimeInterval interval;
    friend bool operator==(const ShownDisplacement&, const ShownDisplacement&) = default;
};

struct Displacement {
    double s = 0; // signed, metres: what lies below v = 0 counts negative
    // The path travelled, metres, when the body stops and turns back inside the interval.
    std::optional<double> path;
};

// The area between the line and v = 0 from `from` to `to`, signed, and the path where the line
// crosses v = 0 strictly inside.
Displacement displacementOf(const VelocityLineValues& line, TimeInterval interval);

// The lines written over the shading: the heading, the worked formula, and the path when the
// line turns inside. concealed replaces every result and substitution by «?», and gives the path
// whether or not the line turns.
QStringList displacementText(const VelocityLineValues& line, TimeInterval interval, bool concealed);
