// Text that a layer writes over a picture at the picture's own resolution: the area's, or a page's
// rendering of it, so that it has the size the picture's own labels have there.
#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

class QPainter;

// An image to write on at the resolution of `picture`: its device pixel ratio and dots per inch.
QImage ImageLike(const QImage& picture, QSize size);

// A font's measures on `picture`, in its pixels.
struct TextMeasures {
    double width = 0;
    double height = 0;
    double ascent = 0;
};
TextMeasures MeasureText(const QFont& font, const QString& text, const QImage& picture);

// Writes text with its top-left corner at `topLeft` (pixels of `picture`, which the painter's
// coordinates count) at the size MeasureText gives, on any painter's device: as text, so that a
// vector page keeps it as text.
void WriteText(QPainter& painter, const QImage& picture, QPointF topLeft, const QFont& font,
               const QString& text);
