#include "window/graph/readout/readouttext.h"

#include "plotting/labeltext.h"
#include "window/graph/nearestline.h"
#include "window/graph/velocitylines.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// More decimals than a double holds digits would only show its rounding.
constexpr int MostDecimals = 15;

// The powers of ten a double holds exactly, so that a multiple of 10^-k is written as n / 10^k,
// the double nearest to the decimal number, and not as n · 0.1^k with its rounding added.
constexpr std::array<double, 23> PowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double powerOfTen(int exponent) {
    return exponent < int(PowersOfTen.size()) ? PowersOfTen[std::size_t(exponent)]
                                              : std::pow(10.0, exponent);
}

// The multiple of 10^power nearest to value.
double nearestMultiple(double value, int power) {
    if (power >= 0) {
        const double unit = powerOfTen(power);
        return std::round(value / unit) * unit;
    }
    const double perUnit = powerOfTen(-power);
    return std::round(value * perUnit) / perUnit;
}

} // namespace

// The smallest count of decimals whose last place is no larger than a pixel; the tolerance keeps
// a pixel of a power of ten, which the mapping's quotients may leave a hair below it, at that
// power's decimals.
int readingDecimals(double worldPerPixel) {
    const double decimals = std::ceil(-std::log10(std::abs(worldPerPixel)) - 1e-9);
    return std::isfinite(decimals) ? int(std::clamp(decimals, 0.0, double(MostDecimals)))
                                   : MostDecimals;
}

double roundestInPixel(const WorldMapping& mapping, Qt::Orientation axis, int pixel, int decimals) {
    const bool t = axis == Qt::Horizontal;
    const double centre = t ? mapping.worldX(pixel) : mapping.worldY(pixel);
    const double worldPerPixel = t ? mapping.worldPerPixelX() : mapping.worldPerPixelY();
    if (!std::isfinite(centre) || !std::isfinite(worldPerPixel))
        return centre;
    // Through the mapping itself, so that a number on the edge of two pixels is read on the one
    // it is drawn on.
    const auto inPixel = [&](double value) {
        return std::floor((t ? mapping.pixelX(value) : mapping.pixelY(value)) + 0.5) == pixel;
    };
    if (inPixel(0.0))
        return 0.0;
    // No multiple of a power beyond the pixel's farther edge lies in it, but 0, tried above.
    const double reach = std::abs(centre) + std::abs(worldPerPixel);
    if (!std::isfinite(reach))
        return centre;
    const int lowest = -std::clamp(decimals, 0, MostDecimals);
    for (int power = std::max(int(std::floor(std::log10(reach))), lowest); power >= lowest;
         --power) {
        // The nearest multiple to the centre is in the pixel if any is.
        const double candidate = nearestMultiple(centre, power);
        if (inPixel(candidate))
            return candidate;
    }
    return centre;
}

Reading readingAt(const WorldMapping& mapping, QPoint pixel) {
    Reading reading;
    reading.tDecimals = readingDecimals(mapping.worldPerPixelX());
    reading.vDecimals = readingDecimals(mapping.worldPerPixelY());
    reading.t = roundestInPixel(mapping, Qt::Horizontal, pixel.x(), reading.tDecimals);
    reading.v = roundestInPixel(mapping, Qt::Vertical, pixel.y(), reading.vDecimals);
    return reading;
}

std::optional<LineNearPlace> lineNear(const VelocityLines& lines, QPoint pixel, QSize area,
                                      double reach) {
    const std::optional<NearLine> nearest = NearestLine(lines.lines(), QPointF(pixel), area);
    if (!nearest || nearest->distance > reach)
        return std::nullopt;
    const VelocityLine& line = lines.lines()[nearest->index];
    const double t = readingAt(LineMapping(line.values, area), pixel).t;
    if (!(t >= 0 && t <= line.values.tMax))
        return std::nullopt;
    const int number = lines.lines().size() > 1 ? int(nearest->index) + 1 : 0;
    if (lines.isConcealed(line))
        return LineNearPlace{std::nullopt, number};
    return LineNearPlace{line.values.velocityAt(t), number};
}

QString ReadOutParts::joined() const {
    QString text = t;
    text += Gap;
    text += v;
    if (!onLine.isEmpty()) {
        text += Gap;
        text += onLine;
    }
    return text;
}

ReadOutParts readOutParts(const Reading& reading) {
    ReadOutParts parts;
    parts.t = QStringLiteral("t = %1 с").arg(DecimalText(reading.t, reading.tDecimals));
    parts.v = QStringLiteral("v = %1 м/с").arg(DecimalText(reading.v, reading.vDecimals));
    if (reading.onLine) {
        const QString v = DecimalText(*reading.onLine, reading.vDecimals);
        parts.onLine =
            reading.onLineNumber > 0
                ? QStringLiteral("на линии %1: v = %2 м/с").arg(reading.onLineNumber).arg(v)
                : QStringLiteral("на линии v = %1 м/с").arg(v);
    } else if (reading.onConcealedLine)
        parts.onLine = reading.onLineNumber > 0
                           ? QStringLiteral("на линии %1").arg(reading.onLineNumber)
                           : QStringLiteral("на линии");
    return parts;
}
