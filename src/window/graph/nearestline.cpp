#include "window/graph/nearestline.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

WorldMapping mappingOf(const WorldWindow& window, QSize area) {
    return {window.left, window.top, window.right, window.bottom, area};
}

// The ends in order; NaN in either leaves the span empty.
std::pair<double, double> ordered(double a, double b) {
    return a <= b ? std::pair(a, b) : std::pair(b, a);
}

// Distance from `place` to the segment from a to b.
double distanceToSegment(QPointF place, QPointF a, QPointF b) {
    const QPointF along = b - a;
    const double length2 = QPointF::dotProduct(along, along);
    const double at =
        length2 > 0 ? std::clamp(QPointF::dotProduct(place - a, along) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + at * along - place;
    return std::hypot(nearest.x(), nearest.y());
}

} // namespace

WorldMapping LineMapping(const VelocityLineValues& line, QSize area) {
    return mappingOf(line.window(), area);
}

// The world points that the line's window puts on the picture's corner pixels: an area pixel is
// the same place on the picture whichever window names it.
WorldMapping LineMapping(const VelocityLineValues& line, QSize area, const WorldMapping& areaNow,
                         const WorldMapping& picture) {
    const WorldMapping own = LineMapping(line, area);
    const auto ownX = [&](double px) { return own.worldX(areaNow.pixelX(picture.worldX(px))); };
    const auto ownY = [&](double py) { return own.worldY(areaNow.pixelY(picture.worldY(py))); };
    // Two pixels apart along each side, so that any picture of two or more pixels gives a scale.
    return {ownX(0), ownY(0), ownX(1), ownY(1), QSize(2, 2)};
}

// The area's pixels reach half a pixel beyond the centres of its edge pixels.
std::optional<VisibleSpan> VisiblePart(const VelocityLineValues& line, QSize area) {
    const WorldMapping own = LineMapping(line, area);
    if (own.isEmpty() || !(line.tMax >= 0))
        return std::nullopt;
    const auto [tLow, tHigh] = ordered(own.worldX(-0.5), own.worldX(area.width() - 0.5));
    const auto [vLow, vHigh] = ordered(own.worldY(-0.5), own.worldY(area.height() - 0.5));
    double from = std::max(0.0, tLow);
    double to = std::min(line.tMax, tHigh);
    if (line.a != 0) {
        const auto [first, last] = ordered((vLow - line.v0) / line.a, (vHigh - line.v0) / line.a);
        from = std::max(from, first);
        to = std::min(to, last);
    } else if (!(line.v0 >= vLow && line.v0 <= vHigh)) {
        return std::nullopt;
    }
    if (!(from <= to))
        return std::nullopt;
    return VisibleSpan{from, to};
}

std::optional<NearLine> NearestLine(const std::vector<VelocityLine>& lines, QPointF pixel,
                                    QSize area) {
    std::optional<NearLine> nearest;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const VelocityLineValues& values = lines[i].values;
        const std::optional<VisibleSpan> span = VisiblePart(values, area);
        if (!span)
            continue;
        const WorldMapping own = LineMapping(values, area);
        const double distance =
            distanceToSegment(pixel, own.pixel(span->from, values.velocityAt(span->from)),
                              own.pixel(span->to, values.velocityAt(span->to)));
        // Later lines lie on top, so a tie goes to them.
        if (std::isfinite(distance) && (!nearest || distance <= nearest->distance))
            nearest = NearLine{i, distance};
    }
    return nearest;
}
