/*
 * Finds a place for each visible line's number and paints the numbers as a layer over the picture.
 * The three painting methods differ only in color or font and meet in paintIn, which gets the
 * boxes from numbersIn and writes each text at its box's corner. Places are worked out anew on
 * each call from the lines, the pixels of the given picture and its mapping. Nothing is cached, so
 * a change in the record only has to tell the area that its layer changed.
 */
#include "window/graph/linenumbers.h"

#include "runtime/picturebox.h"
#include "window/graph/nearestline.h"
#include "window/graph/picturetext.h"
#include "window/graph/velocitylines.h"

#include <algorithm>
#include <cmath>
#include <QLineF>
#include <QPainter>

namespace {

// Lighter than every drawing's ink but the grid's, on screen and on a page in grey: free room.
constexpr int LeastFreeChannel = 0xA0;

// The darkest channel decides, so a strong color is not free even with one channel full: pure red
// has a least channel of 0, while a grey of 192 in all three passes the limit of 160.
bool isFree(QRgb pixel) {
    return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= LeastFreeChannel;
}

// Whether every pixel whose centre lies in box is free.
bool coversNothing(const QImage& picture, const QRectF& box) {
    // Pixel x has its centre at x + 0.5 here. A box from 10.2 to 14.6 gives left = ceil(9.7) = 10
    // and right = floor(14.1) = 14, the pixels with centres 10.5 to 14.5.
    const int left = int(std::ceil(box.left() - 0.5));
    const int right = int(std::floor(box.right() - 0.5));
    const int top = int(std::ceil(box.top() - 0.5));
    const int bottom = int(std::floor(box.bottom() - 0.5));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (!isFree(picture.pixel(x, y)))
                return false;
    return true;
}

} // namespace

LineNumbers::LineNumbers(PictureBox& area, const VelocityLines& lines)
    : QObject(&area)
    , m_area(area)
    , m_lines(&lines) {
    area.addLayer(*this);
    connect(&lines, &VelocityLines::changed, this, [this] { m_area.layerChanged(); });
}

LineNumbers::~LineNumbers() {
    m_area.removeLayer(*this);
}

std::vector<LineNumbers::Number> LineNumbers::numbers(const QImage& picture,
                                                      const WorldMapping& mapping) const {
    // The same font as paint() uses, so these are the boxes it writes in.
    return numbersIn(m_area.font(), picture, mapping);
}

std::vector<LineNumbers::Number> LineNumbers::numbersIn(const QFont& font, const QImage& picture,
                                                        const WorldMapping& mapping) const {
    std::vector<Number> placed;
    // m_lines turns null once the record is destroyed, so it is tested before each use.
    if (!m_lines || m_lines->lines().size() < 2 || mapping.isEmpty())
        return placed;
    const QSize area = m_area.areaSize();
    // The area's corners go to world units through its own mapping and from there to the picture's
    // pixels. With a picture twice the area's width and a device pixel ratio of 1, the gap below
    // comes to 4 pixels.
    const WorldMapping& areaNow = m_area.mapping();
    // The part of the picture that shows the area: its edge pixels' outer edges.
    const QRectF shown = QRectF(mapping.pixel(areaNow.worldX(-0.5), areaNow.worldY(-0.5)),
                                mapping.pixel(areaNow.worldX(area.width() - 0.5),
                                              areaNow.worldY(area.height() - 0.5)))
                             .normalized()
                             .intersected(QRectF(QPointF(-0.5, -0.5), QSizeF(picture.size())));
    // Two logical pixels of the area between a line's point and its number.
    const double gap = 2 * m_area.devicePixelRatioF() * shown.width() / std::max(1, area.width());
    const auto& lines = m_lines->lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const VelocityLineValues& line = lines[i].values;
        const std::optional<VisibleSpan> span = VisiblePart(line, area);
        // A line out of sight gets no number, yet the others keep theirs, since the text is the
        // index in the record plus one: with the second of three hidden, 1 and 3 remain.
        if (!span)
            continue;
        const QString text = QString::number(i + 1);
        const TextMeasures size = MeasureText(font, text, picture);
        const WorldMapping own = LineMapping(line, area, areaNow, mapping);
        const QPointF end = own.pixel(span->to, line.velocityAt(span->to));
        const QPointF start = own.pixel(span->from, line.velocityAt(span->from));
        const double length = QLineF(end, start).length();
        // At least one pixel, so that the walk below advances even if the text measures no height.
        const double step = std::max(1.0, size.height / 2);
        const auto fits = [&](const QRectF& box) {
            // The cheap bounds test comes first and spares the pixel scan for boxes that stick out
            // of the shown part.
            return shown.contains(box) && coversNothing(picture, box) &&
                   std::none_of(placed.begin(), placed.end(),
                                [&](const Number& other) { return other.box.intersects(box); });
        };
        std::optional<QRectF> where;
        // The extra half step lets the walk finish on the start point when the length is no
        // multiple of the step. With length 25 and step 10, along takes 0, 10, 20 and 30, and
        // min() brings 30 back to the start. A line of length 0 is tried once, at its end, without
        // dividing by it.
        for (double along = 0; !where && along <= length + step / 2; along += step) {
            const QPointF at =
                length > 0 ? end + (start - end) * std::min(1.0, along / length) : end;
            // With y growing downwards: above right, below right, above left, below left. The
            // first box that fits wins.
            for (const QPointF corner :
                 {QPointF(at.x() + gap, at.y() - gap - size.height),
                  QPointF(at.x() + gap, at.y() + gap),
                  QPointF(at.x() - gap - size.width, at.y() - gap - size.height),
                  QPointF(at.x() - gap - size.width, at.y() + gap)}) {
                const QRectF box(corner, QSizeF(size.width, size.height));
                if (fits(box)) {
                    where = box;
                    break;
                }
            }
        }
        // The fallback box skips the tests, but it is recorded like the rest, so later numbers
        // keep off it.
        placed.push_back(
            {text, where.value_or(QRectF(QPointF(end.x() + gap, end.y() - gap - size.height),
                                         QSizeF(size.width, size.height)))});
    }
    return placed;
}

bool LineNumbers::belongsToPicture() const {
    // Must keep the same least count as numbersIn.
    return m_lines && m_lines->lines().size() >= 2;
}

void LineNumbers::paint(QPainter& painter, const QImage& picture,
                        const WorldMapping& mapping) const {
    paintIn(m_area.foreColor().toQColor(), m_area.font(), painter, picture, mapping);
}

// As the page in grey shows the labels.
void LineNumbers::paintForGrey(QPainter& painter, const QImage& picture,
                               const WorldMapping& mapping) const {
    paintIn(Qt::black, m_area.font(), painter, picture, mapping);
}

void LineNumbers::paintWithLabels(QPainter& painter, const QImage& picture,
                                  const WorldMapping& mapping, const QFont& labelFont) const {
    paintIn(m_area.foreColor().toQColor(), labelFont, painter, picture, mapping);
}

void LineNumbers::paintIn(QColor color, const QFont& font, QPainter& painter, const QImage& picture,
                          const WorldMapping& mapping) const {
    const std::vector<Number> placed = numbersIn(font, picture, mapping);
    if (placed.empty())
        return;
    // Keeps the pen set here from reaching whatever the painter draws next.
    painter.save();
    painter.setPen(color);
    for (const Number& number : placed)
        WriteText(painter, picture, number.box.topLeft(), font, number.text);
    painter.restore();
}
