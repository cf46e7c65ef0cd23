// The lines' numbers over the picture once it has two lines or more: «1», «2», … in the record's
// order, each beside the end of its line's visible part, where it covers nothing drawn but the
// grid.
#pragma once

#include "runtime/picturelayer.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <vector>

class PictureBox;
class VelocityLines;

class LineNumbers : public QObject, public PictureLayer {
    Q_OBJECT
public:
    // Over area, in its font and foreground (the labels'), following lines; goes with area.
    LineNumbers(PictureBox& area, const VelocityLines& lines);
    ~LineNumbers() override;

    struct Number {
        QString text;
        QRectF box; // pixels of the picture
    };
    // Where each number stands over `picture` (the area's pixels, or a page's rendering of them),
    // whose pixels `mapping` takes the area's world window onto. A number stands beside the first
    // point, from its line's visible end back along it, where its box lies inside the area, covers
    // no pixel but the background and the grid, and no number placed before it; with no such
    // point, beside the end. None for fewer than two lines.
    std::vector<Number> numbers(const QImage& picture, const WorldMapping& mapping) const;

    void paint(QPainter& painter, const QImage& picture,
               const WorldMapping& mapping) const override;
    void paintForGrey(QPainter& painter, const QImage& picture,
                      const WorldMapping& mapping) const override;
    // The numbers in `labelFont`, placed for their size there.
    void paintWithLabels(QPainter& painter, const QImage& picture, const WorldMapping& mapping,
                         const QFont& labelFont) const override;
    // While it has numbers to show: a picture without them keeps what a page makes of it alone.
    bool belongsToPicture() const override;
    // Text alone: a vector page and an SVG carry the numbers as text.
    bool paintsAsShapes() const override { return true; }

private:
    std::vector<Number> numbersIn(const QFont& font, const QImage& picture,
                                  const WorldMapping& mapping) const;
    void paintIn(QColor color, const QFont& font, QPainter& painter, const QImage& picture,
                 const WorldMapping& mapping) const;

    PictureBox& m_area;
    // The window's record, which goes before the window's controls do.
    QPointer<const VelocityLines> m_lines;
};
