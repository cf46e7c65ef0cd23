// The one mapping between world and device pixels: corners on the corner pixels' centres, world to
// pixel and back again, ties rounded to the right and downwards, and windows that map nothing.
#include "runtime/worldmapping.h"

#include <array>
#include <cmath>
#include <limits>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Window = std::array<double, 4>; // x1, y1, x2, y2: Scale (x1, y1)-(x2, y2)
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Within a thousandth of a pixel, which a pixel's size in world units turns into world units.
bool near(double value, double expected, double pixelSize = 1.0) {
    return std::abs(value - expected) <= 1e-3 * std::abs(pixelSize);
}

} // namespace

Q_DECLARE_METATYPE(Window)

class TestWorldMapping : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void tiesRoundToTheRightAndDownwards_data();
    void tiesRoundToTheRightAndDownwards();
    void emptyWindowsMapNothing_data();
    void emptyWindowsMapNothing();
};

void TestWorldMapping::roundTrip_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<QSize>("area");
    QTest::newRow("axes 10 and 10") << Window{-1, 10, 10, -1} << QSize(611, 553);
    QTest::newRow("device pixel ratio 2") << Window{-1, 10, 10, -1} << QSize(1222, 1106);
    QTest::newRow("negative tMax runs t leftwards") << Window{-1, 10, -5, -1} << QSize(611, 553);
    QTest::newRow("negative vMax runs v downwards") << Window{-1, -5, 10, -1} << QSize(611, 553);
    QTest::newRow("axes 1000 and 100") << Window{-1, 100, 1000, -1} << QSize(611, 553);
    QTest::newRow("a thousandth wide, a million from 0")
        << Window{1e6, 1e6 + 1e-3, 1e6 + 1e-3, 1e6} << QSize(611, 553);
    QTest::newRow("a window of 1e300") << Window{-1, 1e300, 1e300, -1} << QSize(611, 553);
    QTest::newRow("one pixel wide") << Window{3, 4, 3.5, 2} << QSize(2, 2);
}

// The corners land on the corner pixels' centres, and each pixel and world point survives the
// way there and back.
void TestWorldMapping::roundTrip() {
    QFETCH(Window, window);
    QFETCH(QSize, area);
    const auto [x1, y1, x2, y2] = window;
    const WorldMapping mapping(x1, y1, x2, y2, area);
    QVERIFY(!mapping.isEmpty());
    const int right = area.width() - 1;
    const int bottom = area.height() - 1;
    QCOMPARE(mapping.pixel(x1, y1), QPointF(0, 0));
    const double pixelX = mapping.worldPerPixelX();
    const double pixelY = mapping.worldPerPixelY();
    QVERIFY(near(mapping.pixelX(x2), right) && near(mapping.pixelY(y2), bottom));
    QCOMPARE(mapping.pixelOf(x1, y1, area), std::optional<QPoint>(QPoint(0, 0)));
    QCOMPARE(mapping.pixelOf(x2, y2, area), std::optional<QPoint>(QPoint(right, bottom)));
    QVERIFY(near(mapping.worldX(right), x2, pixelX) && near(mapping.worldY(bottom), y2, pixelY));
    // A pixel's size is signed as the window runs.
    QVERIFY(near(pixelX * right, x2 - x1, pixelX) && near(pixelY * bottom, y2 - y1, pixelY));

    for (const QPoint pixel : {QPoint(0, 0), QPoint(1, bottom), QPoint(right / 2, bottom / 3),
                               QPoint(right, bottom), QPoint(right - 1, 1)}) {
        const QPointF world = mapping.world(QPointF(pixel));
        QVERIFY2(near(mapping.pixelX(world.x()), pixel.x()) &&
                     near(mapping.pixelY(world.y()), pixel.y()),
                 qPrintable(u"pixel %1,%2"_s.arg(pixel.x()).arg(pixel.y())));
        QCOMPARE(mapping.pixelOf(world.x(), world.y(), area), std::optional<QPoint>(pixel));
    }
    for (const double along : {0.0, 0.25, 0.5, 0.999}) {
        const double x = x1 + along * (x2 - x1);
        const double y = y2 + along * (y1 - y2);
        QVERIFY(near(mapping.worldX(mapping.pixelX(x)), x, pixelX));
        QVERIFY(near(mapping.worldY(mapping.pixelY(y)), y, pixelY));
    }
}

// A point half-way between two pixels lands on the one to the right or below, where Python's
// round would pick the even one.
void TestWorldMapping::tiesRoundToTheRightAndDownwards_data() {
    QTest::addColumn<double>("pixel");
    QTest::addColumn<int>("expected");
    QTest::newRow("0.5") << 0.5 << 1;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 3;
    QTest::newRow("just below a tie") << std::nextafter(2.5, 0.0) << 2;
    QTest::newRow("-0.5, the area's edge") << -0.5 << 0;
}

void TestWorldMapping::tiesRoundToTheRightAndDownwards() {
    QFETCH(double, pixel);
    QFETCH(int, expected);
    QCOMPARE(WorldMapping::nearestPixel(pixel), expected);
    // Over a window of 8 units on 9 pixels a world unit is a pixel.
    const WorldMapping mapping(0, 0, 8, 8, QSize(9, 9));
    const QSize area(9, 9);
    const std::optional<QPoint> landed = mapping.pixelOf(pixel, pixel, area);
    if (pixel > -0.5)
        QCOMPARE(landed, std::optional<QPoint>(QPoint(expected, expected)));
    else
        QCOMPARE(landed, std::nullopt); // the edge itself belongs outside
}

void TestWorldMapping::emptyWindowsMapNothing_data() {
    QTest::addColumn<Window>("window");
    QTest::newRow("zero width, tMax -1") << Window{-1, 10, -1, -1};
    QTest::newRow("zero height, vMax -1") << Window{-1, -1, 10, -1};
    QTest::newRow("infinite edge") << Window{-1, 10, Inf, -1};
    QTest::newRow("wider than the doubles") << Window{-1.7e308, 10, 1.7e308, -1};
    QTest::newRow("not a number") << Window{-1, NaN, 10, -1};
    QTest::newRow("narrower than a pixel can scale") << Window{0, 1, 5e-324, 0};
}

void TestWorldMapping::emptyWindowsMapNothing() {
    QFETCH(Window, window);
    const QSize area(611, 553);
    const WorldMapping mapping(window[0], window[1], window[2], window[3], area);
    QVERIFY(mapping.isEmpty());
    QCOMPARE(mapping.pixelOf(0, 0, area), std::nullopt);
    QCOMPARE(mapping.pixelOf(window[0], window[1], area), std::nullopt);
    QVERIFY(std::isnan(mapping.worldX(0)) || std::isnan(mapping.worldY(0)) ||
            std::isnan(mapping.worldPerPixelX()));
    // The mapping before any Scale: world units are device pixels.
    QVERIFY(!WorldMapping().isEmpty());
    QCOMPARE(WorldMapping().pixelOf(3, 4, area), std::optional<QPoint>(QPoint(3, 4)));
}

QTEST_APPLESS_MAIN(TestWorldMapping)
#include "tst_worldmapping.moc"
