// The fastest each drawing could be: the calls its operation makes, recorded on a Surface with no
// window, then done straight into an image of pic1's size with nothing of the runtime between.
#pragma once

#include "plotting/operations.h"
#include "runtime/color.h"
#include "runtime/worldmapping.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <vector>

class PictureBox;

// What one operation drew with those fields, in world units as the Surface received them.
struct RecordedDrawing {
    struct Point {
        float x, y;
        Color color;
    };
    struct Text {
        double x, y; // the current point when it was printed
        QString text;
    };
    struct Segment {
        float x1, y1, x2, y2;
        Color color;
    };

    QSize area;           // pic1's, in device pixels
    qreal ratio = 1;      // pic1's device pixel ratio
    QFont font;           // pic1's, for the texts
    Color foreColor;      // pic1's ForeColor
    WorldMapping mapping; // the world window the operation's Scale set, on pic1's area
    std::vector<Point> points;
    std::vector<Text> texts;
    std::vector<Segment> lines;
};

// Runs the operation on a recording surface, outside any timing, for an area like pic1's.
// Stops the benchmark if the operation does what no limit replays: a second Scale, or a Cls.
RecordedDrawing record(Operation operation, const FieldTexts& fields, const PictureBox& pic1);

// Each times one kind of recorded call, in milliseconds:
// the texts with one painter, in pic1's font and ForeColor;
double textsLimitMs(const RecordedDrawing& drawing);
// the lines with one painter, one pixel wide.
double linesLimitMs(const RecordedDrawing& drawing);
