/*
 * Turns a velocity line into named places by replaying its drawing on a recording surface and then
 * searching the recorded pixels. PixelsOf collects the path; PlacesOf looks in it for runs of
 * pixels on the column or row of a grid line or of the t axis, adds the two ends, sorts by path
 * index and joins names that share a pixel. Both calls need the same area size, because path
 * pixels are compared with columns and rows worked out from it.
 */
#include "window/graph/linewalk/lineplaces.h"

#include "plotting/labeltext.h"
#include "plotting/velocitypoints.h"
#include "runtime/devicepixels.h"
#include "runtime/surface.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A surface that only notes where the points land, as the plotting area would set them.
class PathRecorder : public Surface {
public:
    explicit PathRecorder(QSize area)
        : m_area(area) {}

    // Has to run before the first PSet, which places points by this mapping.
    void Scale(double x1, double y1, double x2, double y2) override {
        m_mapping = WorldMapping(x1, y1, x2, y2, m_area);
    }
    void Line(float, float, float, float, Color) override {}
    void PSet(float x, float y) override { PSet(x, y, {}); }
    void PSet(float x, float y, Color) override {
        const QPoint place = places().pointPlace(x, y);
        const bool inside = place.x() >= 0 && place.x() < m_area.width() && place.y() >= 0 &&
                            place.y() < m_area.height();
        // Only the first point sets startsInside, while endsInside is overwritten by each point,
        // so the last one decides it.
        if (!m_anyPoint)
            m_pixels.startsInside = inside;
        m_anyPoint = true;
        m_pixels.endsInside = inside;
        // Neighbouring points often land on one pixel, and only the first of them is kept. Points
        // outside the area leave nothing in the path.
        if (inside && (m_pixels.path.empty() || m_pixels.path.back() != place))
            m_pixels.path.push_back(place);
    }
    void Print(const QString&) override {}
    void Cls() override {}
    std::optional<DevicePixels> devicePixels() const override { return places(); }

    // Moves the record out, so a recorder can be asked only once.
    LinePixels taken() { return std::move(m_pixels); }

private:
    DevicePixels places() const { return {m_mapping, m_area}; }

    QSize m_area;
    WorldMapping m_mapping;
    LinePixels m_pixels;
    // An empty path could not tell this, since points outside the area are never added to it.
    bool m_anyPoint = false;
};

// The whole number other than 0 that a grid line at it puts on this column or row, if any.
std::optional<double> gridValueAt(const WorldMapping& mapping, QSize area, Qt::Orientation axis,
                                  int index) {
    const DevicePixels places{mapping, area};
    const bool across = axis == Qt::Horizontal;
    // A column or row reaches half a pixel to each side of its centre. World values may fall as
    // the index rises, as v does down the screen, hence the min and max below.
    const double low = across ? mapping.worldX(index - 0.5) : mapping.worldY(index - 0.5);
    const double high = across ? mapping.worldX(index + 0.5) : mapping.worldY(index + 0.5);
    // For a column from t = 3.98 to 4.02 this is 4, which is tried; from 4.02 to 4.06 it is 5,
    // past the end, so the loop does not run.
    const double first = std::ceil(std::min(low, high));
    // Two whole numbers at most are worth trying: a column holds 0 and 1 only when it holds many.
    for (double value = first; value <= std::max(low, high) && value <= first + 1; ++value) {
        // The range only proposes a value; rounding may still put its grid line on the
        // neighbouring column or row.
        const int at = across ? places.columnOfLine(float(value)) : places.rowOfLine(float(value));
        if (value != 0 && at == index)
            return value;
    }
    return std::nullopt;
}

// Where the path goes from one side of a column (or row) to the other: the middle of its run of
// pixels in it, with pixels of the path on both sides.
void addCrossings(const LinePixels& pixels, Qt::Orientation axis, int index, const QString& name,
                  std::vector<LinePlace>& places) {
    const std::vector<QPoint>& path = pixels.path;
    const auto along = [axis](QPoint p) { return axis == Qt::Horizontal ? p.x() : p.y(); };
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (along(path[i]) != index)
            continue;
        std::size_t end = i;
        while (end + 1 < path.size() && along(path[end + 1]) == index)
            ++end;
        // With index 4, columns 3, 4, 4, 4, 5 give i = 1 and end = 3, so the crossing is at path
        // index 2. Columns 5, 4, 5 only touch it and give nothing, as does a run that reaches
        // either end of the path.
        if (i > 0 && end + 1 < path.size() &&
            (along(path[i - 1]) < index) != (along(path[end + 1]) < index))
            places.push_back({(i + end) / 2, path[(i + end) / 2], name});
        // Skips the rest of the run, which would otherwise be examined again from each of its
        // pixels.
        i = end;
    }
}

} // namespace

LinePixels PixelsOf(const VelocityLineValues& line, QSize area) {
    PathRecorder recorder(area);
    // The window comes first: the recorder's mapping is not the line's until then.
    Scale(recorder, line.window());
    DrawVelocityPoints(line, 0.0, PlotStep, PlotColor, recorder, [](std::uint64_t) {});
    return recorder.taken();
}

std::vector<LinePlace> PlacesOf(const LinePixels& pixels, const WorldMapping& mapping, QSize area,
                                bool grid) {
    const std::vector<QPoint>& path = pixels.path;
    std::vector<LinePlace> places;
    if (path.empty())
        return places;
    const DevicePixels lines{mapping, area};
    // If v = 0 lies outside the area, no path pixel has this row and nothing is added.
    addCrossings(pixels, Qt::Vertical, lines.rowOfLine(0), QStringLiteral("пересечение с осью t"),
                 places);
    if (grid) {
        // Each column and row the path passes is tried once.
        std::vector<int> columns, rows;
        for (const QPoint p : path) {
            columns.push_back(p.x());
            rows.push_back(p.y());
        }
        // A steep line has many pixels in one column, and addCrossings scans the whole path at
        // each call, so a repeated index would name the same crossing several times.
        for (std::vector<int>* indices : {&columns, &rows}) {
            std::sort(indices->begin(), indices->end());
            indices->erase(std::unique(indices->begin(), indices->end()), indices->end());
        }
        for (const int column : columns)
            if (const auto t = gridValueAt(mapping, area, Qt::Horizontal, column))
                addCrossings(pixels, Qt::Horizontal, column,
                             QStringLiteral("пересечение с сеткой t = %1 с").arg(writtenNumber(*t)),
                             places);
        for (const int row : rows)
            if (const auto v = gridValueAt(mapping, area, Qt::Vertical, row))
                addCrossings(
                    pixels, Qt::Vertical, row,
                    QStringLiteral("пересечение с сеткой v = %1 м/с").arg(writtenNumber(*v)),
                    places);
    }
    // Crossings need path pixels on both sides, so none has the first or last index, and the sort
    // leaves the ends outermost. In a path of one pixel both ends have index 0, and the stable
    // sort keeps the start first.
    places.push_back({0, path.front(),
                      pixels.startsInside ? QStringLiteral("начало линии")
                                          : QStringLiteral("линия входит в область графика")});
    places.push_back({path.size() - 1, path.back(),
                      pixels.endsInside ? QStringLiteral("конец линии")
                                        : QStringLiteral("линия уходит за край графика")});
    // In the path's order; where two fall on one pixel, both are said.
    std::stable_sort(places.begin(), places.end(),
                     [](const LinePlace& a, const LinePlace& b) { return a.index < b.index; });
    std::vector<LinePlace> merged;
    for (const LinePlace& place : places) {
        // A merged place keeps the index of the first one and gathers the names, as where the line
        // passes through a corner of the grid.
        if (!merged.empty() && merged.back().pixel == place.pixel)
            merged.back().name += QStringLiteral(", ") + place.name;
        else
            merged.push_back(place);
    }
    return merged;
}
