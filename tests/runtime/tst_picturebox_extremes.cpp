// PictureBox given coordinates no sensible drawing produces: infinities, NaN, the ends of the
// float range, empty and reversed world windows. It draws only what lies inside and never fails.
#include "runtime/picturebox.h"
#include "support/pixels.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <QTest>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct Window {
    double x1, y1, x2, y2;
};
struct Segment {
    double x1, y1, x2, y2;
};

// The pixels nearest the straight line through the centres of pixels `from` and `to`, one for
// each step along the line's longer extent, from `from` to `to`; worked out in whole numbers.
QList<QPoint> pixelsBetween(QPoint from, QPoint to) {
    const QPoint d = to - from;
    const bool alongX = std::abs(d.x()) >= std::abs(d.y());
    const int steps = alongX ? std::abs(d.x()) : std::abs(d.y());
    QList<QPoint> pixels;
    for (int k = 0; k <= steps; ++k) {
        // k / steps of the way: the longer coordinate moves by k, the other by k·d/steps rounded
        // to the nearest whole number. It never lies half-way when the shorter extent has at least
        // the factors of two of the longer one, as in every row.
        const auto nearest = [&](int delta) {
            const long long twice = 2LL * k * delta;
            return int(twice >= 0 ? (twice + steps) / (2LL * steps)
                                  : -((-twice + steps) / (2LL * steps)));
        };
        pixels << from + QPoint(nearest(d.x()), nearest(d.y()));
    }
    return pixels;
}

int changedPixels(const QImage& image) {
    return int(pixelsOtherThan(image, White).size());
}

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Segment)

class TestPictureBoxExtremes : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pic1.emplace();
        m_pic1->resize(Pic1Size);
    }

    void line_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<Segment>("segment");
        QTest::addColumn<int>("minChanged");
        QTest::addColumn<int>("maxChanged");

        const Window unit{-1, 1, 1, -1};
        QTest::newRow("ends far beyond both edges")
            << unit << Segment{-1e30, 0, 1e30, 0} << 611 << 611;
        QTest::newRow("one end at infinity") << unit << Segment{0, 0, Inf, 0} << 306 << 306;
        QTest::newRow("vertical, ends at both infinities")
            << unit << Segment{0, -Inf, 0, Inf} << 553 << 553;
        // From the centre pixel (305, 276) to the top-right corner pixel (610, 0).
        QTest::newRow("slanted, one end far beyond the corner")
            << unit << Segment{0, 0, 1e20, 1e20} << 305 << 307;
        QTest::newRow("slanted, one end at infinity")
            << unit << Segment{0, 0, Inf, Inf} << 1 << 611;
        QTest::newRow("NaN end") << unit << Segment{0, 0, NaN, 0} << 0 << 0;
        QTest::newRow("both ends beyond the same edge")
            << unit << Segment{2, -1e30, 3, 1e30} << 0 << 0;
        QTest::newRow("empty window width")
            << Window{-1, 1, -1, -1} << Segment{-1, 0, 1, 0} << 0 << 0;
        QTest::newRow("empty window height")
            << Window{-1, 5, 1, 5} << Segment{0, -1, 0, 9} << 0 << 0;
        QTest::newRow("window with an infinite top")
            << Window{-1, Inf, 1, -1} << Segment{-1, 0, 1, 0} << 0 << 0;
        QTest::newRow("window wider than any float")
            << Window{-1, 1, 1e300, -1} << Segment{-1, 0, 1e38, 0} << 1 << 1;
        QTest::newRow("reversed window")
            << Window{1, -1, -1, 1} << Segment{1, 0, 0, 0} << 306 << 306;
        // Found by fuzz/fuzz_picturebox.cpp: one end so far beyond the other that the clipping
        // ratios round to 1, which let the near end through unclipped.
        QTest::newRow("both ends beyond the left edge, one far beyond the other")
            << Window{-1, 10, 10, -1} << Segment{-1.96725743e38, 0, -3.46271375e10, 0} << 0 << 0;
        QTest::newRow("across the area, one end far beyond the other")
            << unit << Segment{1e30, 0, -6.9e10, 0} << 611 << 611;
    }
    void line() {
        QFETCH(Window, window);
        QFETCH(Segment, segment);
        QFETCH(int, minChanged);
        QFETCH(int, maxChanged);

        m_pic1->Scale(window.x1, window.y1, window.x2, window.y2);
        m_pic1->Line(float(segment.x1), float(segment.y1), float(segment.x2), float(segment.y2),
                     Black);

        const int changed = changedPixels(m_pic1->snapshot());
        QVERIFY2(changed >= minChanged && changed <= maxChanged,
                 qPrintable(QStringLiteral("%1 pixels changed").arg(changed)));
    }

    void slantedLineClippedAtAnEdge_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        // How far the segment drawn reaches beyond each pixel, in lengths of from-to; 0 ends it
        // at the pixel's centre.
        QTest::addColumn<double>("beforeFrom");
        QTest::addColumn<double>("beyondTo");

        // Every line runs through two pixel centres, `to` on the edge it leaves by (and `from` on
        // the one it enters by, when it comes from outside). The centre pixel is (305, 276).
        const QPoint centre(305, 276);
        struct Edge {
            const char* name;
            QPoint to;
        };
        const Edge edges[] = {
            {"right", {610, 176}},
            {"left", {0, 426}},
            {"top", {405, 0}},
            {"bottom", {205, 552}},
            {"top-right corner", {610, 0}},
        };
        for (const Edge& edge : edges) {
            const double length = std::hypot(edge.to.x() - centre.x(), edge.to.y() - centre.y());
            QTest::addRow("from the centre to 1e20 pixels beyond the %s edge", edge.name)
                << centre << edge.to << 0.0 << 1e20 / length;
            QTest::addRow("from the centre to just beyond the %s edge", edge.name)
                << centre << edge.to << 0.0 << 0.7;
        }
        // Across the whole area: in at one edge, out at the opposite one.
        const QPoint left(0, 376), right(610, 176), bottom(205, 552), top(405, 0);
        const double across = std::hypot(610, 200);
        QTest::newRow("in at the left from near, out at the right to 1e20 pixels")
            << left << right << 1.5 << 1e20 / across;
        QTest::newRow("in at the left from 1e20 pixels, out at the right to near")
            << left << right << 1e20 / across << 1.5;
        QTest::newRow("in at the left, out at the right, both near") << left << right << 0.3 << 3.0;
        const double upwards = std::hypot(200, 552);
        QTest::newRow("in at the bottom from near, out at the top to 1e20 pixels")
            << bottom << top << 2.0 << 1e20 / upwards;
        QTest::newRow("in at the bottom from 1e20 pixels, out at the top to near")
            << bottom << top << 1e20 / upwards << 2.0;
    }
    // The pixels a clipped line keeps are those of the whole line inside the area: where an end
    // lies, however far, moves none of them.
    void slantedLineClippedAtAnEdge() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(double, beforeFrom);
        QFETCH(double, beyondTo);
        m_pic1->Scale(-1, 1, 1, -1);
        QCOMPARE(m_pic1->areaSize(), QSize(611, 553)); // the rows' pixels are for this area
        const WorldMapping& mapping = m_pic1->mapping();
        const QPointF d = QPointF(to - from);
        const QPointF start = mapping.world(QPointF(from) - beforeFrom * d);
        const QPointF end = mapping.world(QPointF(to) + beyondTo * d);
        m_pic1->Line(float(start.x()), float(start.y()), float(end.x()), float(end.y()), Black);

        QList<QPoint> expected = pixelsBetween(from, to);
        std::sort(expected.begin(), expected.end(), byPosition);
        QCOMPARE(pixelsOtherThan(m_pic1->snapshot(), White), expected);
    }

    void pointAndText_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("pointShows");
        QTest::addColumn<bool>("textShows");

        const Window unit{-1, 1, 1, -1};
        QTest::newRow("top-left corner") << unit << -1.0 << 1.0 << true << true;
        QTest::newRow("bottom-right corner, text running out")
            << unit << 1.0 << -1.0 << true << false;
        QTest::newRow("just left of the area, text reaching in")
            << unit << -1.05 << 0.0 << false << true;
        QTest::newRow("far left") << unit << -1e30 << 0.0 << false << false;
        QTest::newRow("far below") << unit << 0.0 << -1e30 << false << false;
        QTest::newRow("infinity") << unit << Inf << Inf << false << false;
        QTest::newRow("minus infinity") << unit << -Inf << -Inf << false << false;
        QTest::newRow("NaN") << unit << NaN << 0.0 << false << false;
        QTest::newRow("empty window") << Window{0, 1, 0, -1} << 0.0 << 0.0 << false << false;
        QTest::newRow("window taller than any float")
            << Window{-1, 1e300, 1, -1} << 0.0 << 1e38 << true << false;
    }
    // Text starts at the point and runs right and down, so it shows only where it reaches the area.
    void pointAndText() {
        QFETCH(Window, window);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, pointShows);
        QFETCH(bool, textShows);

        m_pic1->Scale(window.x1, window.y1, window.x2, window.y2);
        m_pic1->PSet(float(x), float(y));
        QCOMPARE(changedPixels(m_pic1->snapshot()), pointShows ? 1 : 0);
        QCOMPARE(m_pic1->pixelOf(x, y).has_value(), pointShows);

        m_pic1->Cls();
        m_pic1->PSet(float(x), float(y), White);
        m_pic1->Print(QStringLiteral("-32768"));
        QCOMPARE(changedPixels(m_pic1->snapshot()) > 0, textShows);
    }

private:
    std::optional<PictureBox> m_pic1;
};

QTEST_MAIN(TestPictureBoxExtremes)
#include "tst_picturebox_extremes.moc"
