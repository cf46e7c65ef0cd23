// PictureBox given coordinates no sensible drawing produces: infinities, NaN, the ends of the
// float range, empty and reversed world windows. It draws only what lies inside and never fails.
#include "runtime/picturebox.h"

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

int changedPixels(const QImage& image) {
    int changed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            changed += image.pixel(x, y) != White.toRgb();
    return changed;
}

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Segment)

class TestPictureBoxExtremes : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pic1.emplace();
        // The size of pic1 in the window.
        m_pic1->resize(611, 553);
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

        const int changed = changedPixels(m_pic1->image());
        QVERIFY2(changed >= minChanged && changed <= maxChanged,
                 qPrintable(QStringLiteral("%1 pixels changed").arg(changed)));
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
        QCOMPARE(changedPixels(m_pic1->image()), pointShows ? 1 : 0);
        QCOMPARE(m_pic1->pixelOf(x, y).has_value(), pointShows);

        m_pic1->Cls();
        m_pic1->PSet(float(x), float(y), White);
        m_pic1->Print(QStringLiteral("-32768"));
        QCOMPARE(changedPixels(m_pic1->image()) > 0, textShows);
    }

private:
    std::optional<PictureBox> m_pic1;
};

QTEST_MAIN(TestPictureBoxExtremes)
#include "tst_picturebox_extremes.moc"
