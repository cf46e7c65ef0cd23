#include "runtime/lineclip.h"

#include <algorithm>
#include <cmath>

// A clipped end lies exactly on its edge and its other coordinate is worked out from the nearer
// end and its distance to the edge: interpolating from an end 1e20 pixels away would lose every
// digit that matters here.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                 double right, double bottom) {
    // The edges are found as fractions of the way from the first end. Counted from an end 1e20
    // pixels away they would all round to 1 and lose their order, so the nearer end goes first.
    const auto reach = [](double x, double y) { return std::max(std::abs(x), std::abs(y)); };
    if (reach(x1, y1) < reach(x0, y0))
        return clipSegment(x1, y1, x0, y0, left, top, right, bottom);
    struct Cut {
        double at; // 0 at the start, 1 at the end
        bool onX;  // clipped to a left or right edge
        double edge;
    };
    // Decided exactly first: the ratios below can round to 0 or 1 when one end lies far beyond
    // the other, letting a segment wholly beyond one edge through.
    if ((x0 < left && x1 < left) || (x0 > right && x1 > right) || (y0 < top && y1 < top) ||
        (y0 > bottom && y1 > bottom))
        return false;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    Cut enter{0.0, false, 0.0};
    Cut leave{1.0, false, 0.0};
    const auto clipEdge = [&](double p, double q, bool onX, double edge) {
        if (p == 0.0)
            return q >= 0.0;
        const double r = q / p;
        if (p < 0.0) {
            if (r > leave.at)
                return false;
            if (r > enter.at)
                enter = {r, onX, edge};
        } else {
            if (r < enter.at)
                return false;
            if (r < leave.at)
                leave = {r, onX, edge};
        }
        return true;
    };
    if (!clipEdge(-dx, x0 - left, true, left) || !clipEdge(dx, right - x0, true, right) ||
        !clipEdge(-dy, y0 - top, false, top) || !clipEdge(dy, bottom - y0, false, bottom))
        return false;
    const double startX = x0;
    const double startY = y0;
    const double endX = x1;
    const double endY = y1;
    const auto moveTo = [&](const Cut& cut, double& x, double& y) {
        // An edge crossed cuts the segment where its own coordinate changes, so its delta is not 0.
        const auto along = [&cut](double start, double end, double startOther, double endOther,
                                  double slope) {
            return cut.at <= 0.5 ? startOther + (cut.edge - start) * slope
                                 : endOther + (cut.edge - end) * slope;
        };
        x = cut.onX ? cut.edge : along(startY, endY, startX, endX, dx / dy);
        y = cut.onX ? along(startX, endX, startY, endY, dy / dx) : cut.edge;
    };
    if (enter.at > 0.0)
        moveTo(enter, x0, y0);
    if (leave.at < 1.0)
        moveTo(leave, x1, y1);
    return true;
}
