// The counted loop: its passes as it runs them, the count worked out before the first, and the
// largest end a refusal suggests.
#include "plotting/countedloop.h"
#include "plotting/operations.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <QRandomGenerator>
#include <QTest>

class TestCountedLoop : public QObject {
    Q_OBJECT
private slots:
    void countedLoop_data();
    void countedLoop();
    void countedLoopPasses_data();
    void countedLoopPasses();
    void countedLoopPassesOfRandomLoops();
    void countedLoopPassesTooManyToRun_data();
    void countedLoopPassesTooManyToRun();
    void largestRoundEndFits_data();
    void largestRoundEndFits();
};

void TestCountedLoop::countedLoop_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("passes");
    QTest::addColumn<double>("last");
    QTest::newRow("0 to 1 by 0.001 overshoots") << 0.0 << 1.0 << 0.001 << 1000 << 0.999;
    QTest::newRow("0 to 10 by 0.001") << 0.0 << 10.0 << 0.001 << 10001 << 10.0;
    QTest::newRow("0 to 2 by 0.001") << 0.0 << 2.0 << 0.001 << 2001 << 2.0;
    QTest::newRow("start beyond end") << 5.0 << 1.0 << 1.0 << 0 << 0.0;
    QTest::newRow("-1 to -1 by 1") << -1.0 << -1.0 << 1.0 << 1 << -1.0;
    QTest::newRow("counting down") << 3.0 << 1.0 << -1.0 << 3 << 1.0;
    QTest::newRow("counting down, start below end") << 1.0 << 3.0 << -1.0 << 0 << 0.0;
    QTest::newRow("step too small to move the counter") << 1e17 << 2e17 << 1.0 << 1 << 1e17;
    QTest::newRow("zero step") << 0.0 << 1.0 << 0.0 << 1 << 0.0;
}

void TestCountedLoop::countedLoop() {
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, step);
    QFETCH(int, passes);
    QFETCH(double, last);
    // A loop that would never end fails the row at once instead of hanging the test.
    struct Runaway {};
    int counted = 0;
    double lastCounter = 0.0;
    try {
        CountedLoop(start, end, step, [&](double counter) {
            if (++counted > passes + 1000)
                throw Runaway{};
            lastCounter = counter;
        });
    } catch (const Runaway&) {
        QFAIL("the loop does not end");
    }
    QCOMPARE(counted, passes);
    QVERIFY2(std::abs(lastCounter - last) < 1e-9,
             qPrintable(QString::number(lastCounter, 'g', 17)));
}

namespace {

std::uint64_t passesOfTheLoop(double start, double end, double step) {
    std::uint64_t passes = 0;
    CountedLoop(start, end, step, [&](double) { ++passes; });
    return passes;
}

constexpr std::uint64_t NoBound = std::numeric_limits<std::uint64_t>::max() - 1;
const double Two52 = std::ldexp(1.0, 52);
const double Two53 = std::ldexp(1.0, 53);
const double UnitAt1 = std::ldexp(1.0, -52);

} // namespace

// The count against the loop itself, run to its end.
void TestCountedLoop::countedLoopPasses_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const double largest = std::numeric_limits<double>::max();

    QTest::newRow("0 to 1 by 0.001, overshooting") << 0.0 << 1.0 << 0.001;
    QTest::newRow("0 to 2 by 0.001") << 0.0 << 2.0 << 0.001;
    QTest::newRow("the million-point line") << 0.0 << 1000.0 << 0.001;
    QTest::newRow("t labels by 0.1") << -1.0 << 998.8 << 0.1;
    QTest::newRow("start beyond the end") << 5.0 << 1.0 << 1.0;
    QTest::newRow("-1 to -1 by 1") << -1.0 << -1.0 << 1.0;
    QTest::newRow("counting down") << 3.0 << 1.0 << -1.0;
    QTest::newRow("counting down, start below the end") << 1.0 << 3.0 << -1.0;
    QTest::newRow("zero step") << 0.0 << 1.0 << 0.0;
    QTest::newRow("negative zero step") << 0.0 << 1.0 << -0.0;
    QTest::newRow("step too small to move the counter") << 1e17 << 2e17 << 1.0;
    QTest::newRow("counting down, step too small") << -1e17 << -2e17 << -1.0;
    QTest::newRow("stops moving at 2^53") << Two53 - 1000 << 1e20 << 1.0;
    QTest::newRow("0.001 stops moving beyond 2^43") << 0x1.fffffffe00000p+43 << 1e20 << 0.001;
    QTest::newRow("half a unit from an even multiple: no move") << Two52 << Two53 << 0.5;
    QTest::newRow("half a unit from an odd multiple: one move") << Two52 + 1 << Two53 << 0.5;
    QTest::newRow("one and a half units, across a binade")
        << 2.0 - 30000 * UnitAt1 << 2.0 + 30000 * UnitAt1 << 1.5 * UnitAt1;
    QTest::newRow("just over half a unit") << 1.0 << 1.0 + 50000 * UnitAt1 << 0.5000001 * UnitAt1;
    QTest::newRow("crossing zero upwards") << -1000.5 << 1000.0 << 0.1;
    QTest::newRow("crossing zero downwards") << 1000.0 << -1000.0 << -0.3;
    QTest::newRow("subnormal steps") << 0.0 << 1e-318 << 2e-323;
    QTest::newRow("subnormals into normals") << 2e-308 << 2.3e-308 << 1e-313;
    QTest::newRow("across many binades") << 1e-3 << 1e6 << 0.37;
    QTest::newRow("a step beyond the range") << 0.0 << 1.0 << 10.0;
    QTest::newRow("up to the largest double")
        << largest - 4000 * std::ldexp(1.0, 971) << largest << std::ldexp(1.0, 971);
    QTest::newRow("overflowing to infinity") << largest / 2 << infinity << largest / 3;
    QTest::newRow("infinite step") << 0.0 << infinity << infinity;
    QTest::newRow("NaN end") << 0.0 << nan << 1.0;
    QTest::newRow("NaN start") << nan << 1.0 << 1.0;
    QTest::newRow("NaN step") << 0.0 << -1.0 << nan;
}

void TestCountedLoop::countedLoopPasses() {
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, step);
    const std::uint64_t passes = passesOfTheLoop(start, end, step);
    QCOMPARE(CountedLoopPasses(start, end, step, NoBound), passes);
    // Exact up to the bound, and only known to be beyond it past that.
    QCOMPARE(CountedLoopPasses(start, end, step, passes), passes);
    if (passes > 0)
        QCOMPARE(CountedLoopPasses(start, end, step, passes - 1), passes);
}

// Loops of up to some ten thousand passes at every scale, with steps that round to a different
// number of units or lie exactly half-way between two. Each ends on a counter the loop reaches, or
// just short of it, so that a count whose counter is one unit off is a different count.
void TestCountedLoop::countedLoopPassesOfRandomLoops() {
    QRandomGenerator random(13);
    for (int trial = 0; trial < 3000; ++trial) {
        const int exponent = random.bounded(-1074, 1000);
        // Any of the 2^53 multiples of the unit below 2^(exponent + 1), odd ones included.
        const double start = std::ldexp(double(random.generate64() >> 11), exponent - 52) *
                             (random.bounded(2) ? 1 : -1);
        double step =
            std::ldexp(random.generateDouble() + 0.5, random.bounded(exponent - 60, exponent + 2));
        if (trial % 3 == 0) // half-way between two units of the start's binade
            step = (random.bounded(4) + 0.5) * std::ldexp(1.0, std::ilogb(start) - 52);
        if (random.bounded(2))
            step = -step;
        // The counter after some additions, accumulated as the loop does it.
        double end = start;
        for (int additions = random.bounded(20000); additions > 0; --additions)
            end += step;
        if (random.bounded(2))
            end = std::nextafter(end, start);
        const std::uint64_t passes = passesOfTheLoop(start, end, step);
        const std::uint64_t counted = CountedLoopPasses(start, end, step, NoBound);
        if (counted != passes)
            QFAIL(qPrintable(QStringLiteral("%1 to %2 by %3: %4 passes, counted %5")
                                 .arg(start, 0, 'g', 17)
                                 .arg(end, 0, 'g', 17)
                                 .arg(step, 0, 'g', 17)
                                 .arg(passes)
                                 .arg(counted)));
    }
}

// Counts that no test can run, where the counter's own rule gives them exactly.
void TestCountedLoop::countedLoopPassesTooManyToRun_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    QTest::addColumn<std::uint64_t>("passes");
    // Every whole number up to 2^53, where adding 1 rounds back to it.
    QTest::newRow("0 to 1e20 by 1") << 0.0 << 1e20 << 1.0 << (std::uint64_t(1) << 53) + 1;
    QTest::newRow("from 2^52 by 1") << Two52 << 1e20 << 1.0 << (std::uint64_t(1) << 52) + 1;
    QTest::newRow("from 2^53 by 2") << Two53 << 1e20 << 2.0 << (std::uint64_t(1) << 52) + 1;
    QTest::newRow("-2^53 to 2^53 by 1") << -Two53 << Two53 << 1.0 << (std::uint64_t(1) << 54) + 1;
    QTest::newRow("counting down from 2^53 by -1 to 0")
        << Two53 << 0.0 << -1.0 << (std::uint64_t(1) << 53) + 1;
}

void TestCountedLoop::countedLoopPassesTooManyToRun() {
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, step);
    QFETCH(std::uint64_t, passes);
    QCOMPARE(CountedLoopPasses(start, end, step, NoBound), passes);
    QCOMPARE(CountedLoopPasses(start, end, step, MostGridLines), MostGridLines + 1);
}

void TestCountedLoop::largestRoundEndFits_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("step");
    QTest::addColumn<std::uint64_t>("most");
    QTest::addColumn<double>("expected");
    QTest::newRow("a step of a thousandth")
        << 0.0 << PlotStep << std::uint64_t(50'000'000'000) << 4e7;
    QTest::newRow("grid lines") << 1.0 << 1.0 << MostGridLines << 4e8;
    QTest::newRow("a few left") << 1.0 << 1.0 << std::uint64_t(25) << 20.0;
    QTest::newRow("none left") << 1.0 << 1.0 << std::uint64_t(0) << 0.0;
}

// What a refusal suggests entering must itself draw.
void TestCountedLoop::largestRoundEndFits() {
    QFETCH(double, start);
    QFETCH(double, step);
    QFETCH(std::uint64_t, most);
    QFETCH(double, expected);
    const double end = LargestRoundEnd(start, step, most);
    QCOMPARE(end, expected);
    QVERIFY(CountedLoopPasses(start, end, step, most) <= most);
}

QTEST_GUILESS_MAIN(TestCountedLoop)
#include "tst_countedloop.moc"
