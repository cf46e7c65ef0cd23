// What the read-out says of one point of pic1: the roundest t and v inside the pixel there, and
// the value of a velocity line drawn through it. Pure functions, for the read-out and its tests.
#pragma once

#include "runtime/worldmapping.h"

#include <optional>
#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringView>

class VelocityLines;

// The decimals that tell apart two points one pixel apart: a pixel of 0.018 needs 2, a pixel of
// 1.6 none.
int readingDecimals(double worldPerPixel);

// The roundest number that the mapping puts on device pixel `pixel` of one axis, as drawing would
// (0 before any other, then whole tens, whole units, tenths and so on down to `decimals`), the
// nearest to the pixel's centre among equals; the centre itself if none is found.
double roundestInPixel(const WorldMapping& mapping, Qt::Orientation axis, int pixel, int decimals);

// One pointer place as the read-out shows it.
struct Reading {
    double t = 0;
    int tDecimals = 0;
    double v = 0;
    int vDecimals = 0;
    // The velocity at t of a velocity line drawn through the place, when its values may be shown,
    // and its number while the picture has two lines or more (0 for the only one).
    std::optional<double> onLine;
    int onLineNumber = 0;
    // A line drawn through the place whose v0 and a are hidden: it is there, and no more is said.
    bool onConcealedLine = false;
};

// The reading at a device pixel of an area with that mapping, without a line's value.
Reading readingAt(const WorldMapping& mapping, QPoint pixel);

// The line nearest device pixel `pixel` of an area of `area` pixels (NearestLine), if it passes
// within `reach` device pixels of it, where the line is drawn over the t that the line's own world
// window puts on that pixel: its velocity at that t, nothing for a line whose v0 and a are hidden,
// and its number (1, 2, … in the order of the record) among two lines or more, 0 for the only one.
// The velocity is the line's own v0 + a·t, not what its pixels show.
struct LineNearPlace {
    std::optional<double> v;
    int number = 0;
};
std::optional<LineNearPlace> lineNear(const VelocityLines& lines, QPoint pixel, QSize area,
                                      double reach);

// The parts of the read-out, each in its own place: «t = 4,25 с», «v = 3,10 м/с» and
// «на линии v = 4,00 м/с», or «на линии 2: v = 4,00 м/с» by its number; on a line whose v0 and a
// are hidden «на линии» or «на линии 2» alone (empty without a line).
struct ReadOutParts {
    QString t;
    QString v;
    QString onLine;
    // Between two parts written in one line, and the least room between them where each is shown
    // in its own place.
    static constexpr QStringView Gap = u"   ";
    // The parts in one line, as a screen reader and the log get them.
    QString joined() const;
};
ReadOutParts readOutParts(const Reading& reading);
