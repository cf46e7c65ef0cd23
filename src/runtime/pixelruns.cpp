#include "runtime/pixelruns.h"

// Rows come in order, so only the rectangles ending on the previous row can take a run.
std::vector<QRect> MergedRuns(const std::vector<QRect>& spans) {
    std::vector<QRect> done;
    std::vector<QRect> open; // ending on the last row seen, left to right
    for (std::size_t i = 0; i < spans.size();) {
        const int row = spans[i].y();
        if (!open.empty() && open.front().bottom() != row - 1) {
            done.insert(done.end(), open.begin(), open.end());
            open.clear();
        }
        std::vector<QRect> next;
        std::size_t above = 0;
        for (; i < spans.size() && spans[i].y() == row; ++i) {
            const QRect& span = spans[i];
            while (above < open.size() && open[above].left() < span.left())
                done.push_back(open[above++]);
            if (above < open.size() && open[above].left() == span.left() &&
                open[above].right() == span.right()) {
                QRect grown = open[above++];
                grown.setBottom(row);
                next.push_back(grown);
            } else {
                next.push_back(span);
            }
        }
        done.insert(done.end(), open.begin() + qsizetype(above), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}
