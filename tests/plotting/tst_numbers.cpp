// The numeric rules: reading a field, the two roundings, the one division, the counted loop and
// the text of a printed label.
#include "plotting/numbers.h"
#include "plotting/operations.h"
#include "runtime/failure.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <QRandomGenerator>
#include <QTest>

// Checks the arithmetic under the plot: turning typed text into numbers, rounding and dividing
// with a named failure when the result does not fit, stepping a counter, and predicting how many
// passes that counter makes. Table slots supply rows to the slot of the same name without the
// suffix, which fetches them by column name and type. The loop itself serves as the reference for
// the pass count: it is run to its end and its passes are compared with the computed number. Where
// running it would take too long, the expected count follows from the spacing of doubles instead.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void readNumber_data();
    void readNumber();
    void readNumberBeyondDoubleFails_data();
    void readNumberBeyondDoubleFails();
    void roundToInt16_data();
    void roundToInt16();
    void roundToInt16Fails_data();
    void roundToInt16Fails();
    void wholePart_data();
    void wholePart();
    void quotient();
    void countedLoop_data();
    void countedLoop();
    void decimalText_data();
    void decimalText();
    void countedLoopPasses_data();
    void countedLoopPasses();
    void countedLoopPassesOfRandomLoops();
    void countedLoopPassesTooManyToRun_data();
    void countedLoopPassesTooManyToRun();
    void largestRoundEndFits_data();
    void largestRoundEndFits();
    void labelText_data();
    void labelText();
    void labelsOfAnAccumulatedTenthStep();
};

// The rows describe a prefix reader: skip blanks, take one sign, digits and one separator, then
// stop at the first character that does not fit. Text with no digits in that prefix gives 0 and is
// not an error.
void TestNumbers::readNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("blanks then digits then letters") << QStringLiteral("  12abc") << 12.0;
    QTest::newRow("point") << QStringLiteral("0.5") << 0.5;
    QTest::newRow("comma") << QStringLiteral("0,5") << 0.5;
    QTest::newRow("comma 2,5") << QStringLiteral("2,5") << 2.5;
    QTest::newRow("second separator ends it") << QStringLiteral("1,5.3") << 1.5;
    QTest::newRow("two points") << QStringLiteral("1.5.3") << 1.5;
    QTest::newRow("minus") << QStringLiteral("-3") << -3.0;
    QTest::newRow("plus") << QStringLiteral("+7") << 7.0;
    QTest::newRow("unicode minus") << QStringLiteral("\u22125") << -5.0;
    QTest::newRow("leading point") << QStringLiteral(".25") << 0.25;
    QTest::newRow("trailing point") << QStringLiteral("5.") << 5.0;
    QTest::newRow("negative leading comma") << QStringLiteral("-,5") << -0.5;
    QTest::newRow("tab and newline are blanks") << QStringLiteral("\t\n 3") << 3.0;
    QTest::newRow("blank inside ends it") << QStringLiteral("1 2") << 1.0;
    QTest::newRow("sign alone") << QStringLiteral("-") << 0.0;
    QTest::newRow("blank after the sign ends it") << QStringLiteral("- 5") << 0.0;
    QTest::newRow("point alone") << QStringLiteral(".") << 0.0;
    QTest::newRow("comma alone") << QStringLiteral(",") << 0.0;
    QTest::newRow("two signs") << QStringLiteral("--1") << 0.0;
    QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
    // Reading stops at the e, so this is 1 and not an overflow.
    QTest::newRow("no exponent") << QStringLiteral("1e999") << 1.0;
    QTest::newRow("hex reads its zero") << QStringLiteral("0x10") << 0.0;
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662") << 0.0;
    QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF12") << 0.0;
    QTest::newRow("correctly rounded") << QStringLiteral("0.1") << 0.1;
    // The length of the text must not decide whether it is too large: 401 digits here still make
    // 7.
    QTest::newRow("long run of leading zeros")
        << QString(400, QLatin1Char('0')) + QStringLiteral("7") << 7.0;
    // The value is 1e-401, below the smallest subnormal. Too small becomes 0, while too large is
    // refused.
    QTest::newRow("underflows to zero")
        << QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1") << 0.0;
    QTest::newRow("largest double digits")
        << QStringLiteral("1") + QString(308, QLatin1Char('0')) << 1e308;
}

void TestNumbers::readNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(ReadNumber(text, TMaxField), expected);
}

// The largest double has 309 digits before the point, so 400 nonzero digits exceed it with either
// sign and with a fraction behind them.
void TestNumbers::readNumberBeyondDoubleFails_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("400 digits") << QStringLiteral("9").repeated(400);
    QTest::newRow("negative 400 digits") << QStringLiteral("-") + QStringLiteral("1").repeated(400);
    QTest::newRow("400 digits then a fraction")
        << QStringLiteral("5").repeated(400) + QStringLiteral(",5");
}

// QFAIL returns from the slot, so the test passes by way of the catch block, and only for a
// Failure. The message must name the field that was handed in, so that the user knows which entry
// to change.
void TestNumbers::readNumberBeyondDoubleFails() {
    QFETCH(QString, text);
    try {
        ReadNumber(text, TStepField);
        QFAIL("a number beyond a double was read");
    } catch (const Failure& failure) {
        QVERIFY2(failure.message().contains(TStepField.name), qPrintable(failure.message()));
    }
}

// Ties go to the even neighbour: 1.5 and 2.5 both become 2.
void TestNumbers::roundToInt16_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("0.5 to even 0") << 0.5 << 0;
    QTest::newRow("1.5 to even 2") << 1.5 << 2;
    QTest::newRow("2.5 to even 2") << 2.5 << 2;
    QTest::newRow("-0.5 to even 0") << -0.5 << 0;
    QTest::newRow("-1.5 to even -2") << -1.5 << -2;
    QTest::newRow("2.4") << 2.4 << 2;
    QTest::newRow("2.6") << 2.6 << 3;
    // Adding 0.5 and taking the floor would give 1 here, because the sum itself rounds up to 1.0.
    QTest::newRow("just under a half") << 0.49999999999999994 << 0;
    QTest::newRow("32767.4") << 32767.4 << 32767;
    // The value lies below the smallest 16-bit integer, yet the tie rounds into range. The range
    // therefore applies to the rounded value, not to the input.
    QTest::newRow("-32768.5 to even -32768") << -32768.5 << -32768;
}

void TestNumbers::roundToInt16() {
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(RoundToInt16(value, VStepField)), expected);
}

void TestNumbers::roundToInt16Fails_data() {
    QTest::addColumn<double>("value");
    // The tie goes to the even 32768, one more than the largest 16-bit integer, while 32767.4 in
    // the table above still fits.
    QTest::newRow("32767.5 rounds to 32768") << 32767.5;
    QTest::newRow("40000") << 40000.0;
    QTest::newRow("-32768.6") << -32768.6;
    QTest::newRow("-32769.5") << -32769.5;
    QTest::newRow("infinity") << HUGE_VAL;
    // Comparisons with NaN are false, so a check that merely asks whether the value is too large
    // or too small would let it through.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestNumbers::roundToInt16Fails() {
    QFETCH(double, value);
    try {
        RoundToInt16(value, VStepField);
        QFAIL("no overflow");
    } catch (const Failure& failure) {
        QVERIFY(failure.message().contains(VStepField.name));
        // The advice for a value that is too large comes from the field as well, so the message
        // must carry both texts.
        QVERIFY(failure.message().contains(VStepField.whenTooLarge));
    }
}

// Rounds towards minus infinity, not towards zero: -2.3 becomes -3, where truncation would give
// -2.
void TestNumbers::wholePart_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("-0.5") << -0.5 << -1.0;
    QTest::newRow("-1") << -1.0 << -1.0;
    QTest::newRow("0.7") << 0.7 << 0.0;
    QTest::newRow("-2.3") << -2.3 << -3.0;
    QTest::newRow("5") << 5.0 << 5.0;
}

void TestNumbers::wholePart() {
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(WholePart(value), expected);
}

// A zero divisor and an overflowing quotient both end in a Failure. For zero the message must hold
// the field's own text for that case. The last check divides -1 by 1e-310, whose result of about
// -1e310 is beyond a double and would be minus infinity.
void TestNumbers::quotient() {
    QCOMPARE(Quotient(-1.0, 4.0, TStepField), -0.25);
    try {
        Quotient(-1.0, 0.0, TStepField);
        QFAIL("division by zero went through");
    } catch (const Failure& failure) {
        QVERIFY(failure.message().contains(TStepField.name));
        QVERIFY(failure.message().contains(TStepField.whenZero));
    }
    // A divisor so small that the quotient is no longer a number is refused too.
    QVERIFY_THROWS_EXCEPTION(Failure, Quotient(-1.0, 1e-310, TStepField));
}

// The counter is accumulated by addition, so rounding errors decide whether the end value is still
// reached. Rows with 0 passes give 0 as the last counter, which is the value the test's variable
// starts with.
void TestNumbers::countedLoop_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("passes");
    QTest::addColumn<double>("last");
    // A thousand additions of 0.001 come out slightly above 1, so the pass at 1 is lost and 0.999
    // is the last. Up to 10 or 2 the sum does not overshoot, and the end is included.
    QTest::newRow("0 to 1 by 0.001 overshoots") << 0.0 << 1.0 << 0.001 << 1000 << 0.999;
    QTest::newRow("0 to 10 by 0.001") << 0.0 << 10.0 << 0.001 << 10001 << 10.0;
    QTest::newRow("0 to 2 by 0.001") << 0.0 << 2.0 << 0.001 << 2001 << 2.0;
    QTest::newRow("start beyond end") << 5.0 << 1.0 << 1.0 << 0 << 0.0;
    QTest::newRow("-1 to -1 by 1") << -1.0 << -1.0 << 1.0 << 1 << -1.0;
    QTest::newRow("counting down") << 3.0 << 1.0 << -1.0 << 3 << 1.0;
    QTest::newRow("counting down, start below end") << 1.0 << 3.0 << -1.0 << 0 << 0.0;
    // Near 1e17 doubles are 16 apart, so adding 1 changes nothing. The loop must stop after one
    // pass instead of repeating the same counter, as it does for a step of zero.
    QTest::newRow("step too small to move the counter") << 1e17 << 2e17 << 1.0 << 1 << 1e17;
    QTest::newRow("zero step") << 0.0 << 1.0 << 0.0 << 1 << 0.0;
}

void TestNumbers::countedLoop() {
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
            // The margin of 1000 lets a loop that runs a little too long finish, so that the
            // comparison below can report its real count. Beyond that it is treated as endless,
            // and the exception is the way out of the loop.
            if (++counted > passes + 1000)
                throw Runaway{};
            lastCounter = counter;
        });
    } catch (const Runaway&) {
        QFAIL("the loop does not end");
    }
    QCOMPARE(counted, passes);
    // The last counter carries the error of up to 10000 additions, hence a tolerance. It is far
    // smaller than the finest step, 0.001, so being one pass off would still show.
    QVERIFY2(std::abs(lastCounter - last) < 1e-9,
             qPrintable(QString::number(lastCounter, 'g', 17)));
}

// The number of decimals is a request: zeros are kept to fill it, but 15 significant digits are
// the limit.
void TestNumbers::decimalText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("keeps its zeros") << 3.1 << 2 << QStringLiteral("3,10");
    QTest::newRow("rounds") << 4.2549 << 2 << QStringLiteral("4,25");
    QTest::newRow("residue") << 0.30000000000000004 << 2 << QStringLiteral("0,30");
    // A value that rounds to zero loses its minus sign, as does negative zero in the next row.
    QTest::newRow("a small negative is 0") << -0.004 << 2 << QStringLiteral("0,00");
    QTest::newRow("negative zero") << -0.0 << 0 << QStringLiteral("0");
    QTest::newRow("no decimals") << 999.6 << 0 << QStringLiteral("1000");
    QTest::newRow("negative") << -1.0 << 3 << QStringLiteral("-1,000");
    QTest::newRow("no more than a double holds")
        << 12345678901234.56 << 3 << QStringLiteral("12345678901234,6");
    // Written out, this would take 21 digits, so the exponent form is used and the two decimals
    // are not.
    QTest::newRow("beyond a double's digits") << 1e20 << 2 << QStringLiteral("1e+20");
}

void TestNumbers::decimalText() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(DecimalText(value, decimals), expected);
}

namespace {

// Obtains the reference count by running the loop, so its time grows with the number of passes.
// Use it for loops that a test can afford to finish.
std::uint64_t passesOfTheLoop(double start, double end, double step) {
    std::uint64_t passes = 0;
    CountedLoop(start, end, step, [&](double) { ++passes; });
    return passes;
}

// A count beyond its bound is reported as the bound plus one. The largest 64-bit value less one
// leaves room for that addition without wrapping to 0.
constexpr std::uint64_t NoBound = std::numeric_limits<std::uint64_t>::max() - 1;
// Between 2^52 and 2^53 neighbouring doubles are exactly 1 apart, which lets the rows below state
// steps in units.
const double Two52 = std::ldexp(1.0, 52);
// From here to 2^54 doubles are 2 apart, so adding 1 to 2^53 is a tie that rounds back to it.
const double Two53 = std::ldexp(1.0, 53);
// The spacing of doubles from 1 up to 2. Above 2 it is twice as large.
const double UnitAt1 = std::ldexp(1.0, -52);

} // namespace

// The count against the loop itself, run to its end.
void TestNumbers::countedLoopPasses_data() {
    // The rows look for places where dividing the distance by the step would give a wrong count:
    // rounding in each addition, a change of spacing at a power of two, a counter that stands
    // still, and infinities and NaN.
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
    // Negative zero equals zero but has its sign bit set, so a direction taken from that bit would
    // differ from one taken by comparison.
    QTest::newRow("negative zero step") << 0.0 << 1.0 << -0.0;
    QTest::newRow("step too small to move the counter") << 1e17 << 2e17 << 1.0;
    QTest::newRow("counting down, step too small") << -1e17 << -2e17 << -1.0;
    // A thousand additions reach 2^53 and the next one rounds back, so there are 1001 passes
    // although the end is far away.
    QTest::newRow("stops moving at 2^53") << Two53 - 1000 << 1e20 << 1.0;
    // The start is 4096 below 2^44, where doubles are 2^-9 apart, about 0.00195. A step of 0.001
    // is just over half of that and moves the counter a whole unit. At 2^44 the spacing doubles
    // and the same step rounds back.
    QTest::newRow("0.001 stops moving beyond 2^43") << 0x1.fffffffe00000p+43 << 1e20 << 0.001;
    // The sum lies midway between 2^52 and 2^52 + 1 and goes to the even one, the start. From the
    // odd start in the next row it goes up to 2^52 + 2 and then stays there.
    QTest::newRow("half a unit from an even multiple: no move") << Two52 << Two53 << 0.5;
    QTest::newRow("half a unit from an odd multiple: one move") << Two52 + 1 << Two53 << 0.5;
    // Below 2 each sum is a tie that goes to the even multiple, two units on. Above 2 the step is
    // three quarters of the new, doubled unit and rounds up to one of those. The counter thus
    // advances by the same amount on both sides, but for different reasons.
    QTest::newRow("one and a half units, across a binade")
        << 2.0 - 30000 * UnitAt1 << 2.0 + 30000 * UnitAt1 << 1.5 * UnitAt1;
    // Anything over half a unit rounds up to a whole one, so the counter moves almost twice as
    // fast as the step suggests: 50001 passes.
    QTest::newRow("just over half a unit") << 1.0 << 1.0 + 50000 * UnitAt1 << 0.5000001 * UnitAt1;
    QTest::newRow("crossing zero upwards") << -1000.5 << 1000.0 << 0.1;
    QTest::newRow("crossing zero downwards") << 1000.0 << -1000.0 << -0.3;
    QTest::newRow("subnormal steps") << 0.0 << 1e-318 << 2e-323;
    QTest::newRow("subnormals into normals") << 2e-308 << 2.3e-308 << 1e-313;
    QTest::newRow("across many binades") << 1e-3 << 1e6 << 0.37;
    QTest::newRow("a step beyond the range") << 0.0 << 1.0 << 10.0;
    // The step is the spacing of the largest doubles. After 4000 additions the counter equals the
    // end, and one more overflows to infinity, which is beyond it.
    QTest::newRow("up to the largest double")
        << largest - 4000 * std::ldexp(1.0, 971) << largest << std::ldexp(1.0, 971);
    QTest::newRow("overflowing to infinity") << largest / 2 << infinity << largest / 3;
    QTest::newRow("infinite step") << 0.0 << infinity << infinity;
    QTest::newRow("NaN end") << 0.0 << nan << 1.0;
    QTest::newRow("NaN start") << nan << 1.0 << 1.0;
    QTest::newRow("NaN step") << 0.0 << -1.0 << nan;
}

void TestNumbers::countedLoopPasses() {
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, step);
    const std::uint64_t passes = passesOfTheLoop(start, end, step);
    QCOMPARE(CountedLoopPasses(start, end, step, NoBound), passes);
    // Exact up to the bound, and only known to be beyond it past that.
    QCOMPARE(CountedLoopPasses(start, end, step, passes), passes);
    // With a bound one below the count, the answer is the bound plus one, which is the count
    // again. For 0 passes the subtraction would wrap round to the largest unsigned value.
    if (passes > 0)
        QCOMPARE(CountedLoopPasses(start, end, step, passes - 1), passes);
}

// Loops of up to some ten thousand passes at every scale, with steps that round to a different
// number of units or lie exactly half-way between two. Each ends on a counter the loop reaches, or
// just short of it, so that a count whose counter is one unit off is a different count.
void TestNumbers::countedLoopPassesOfRandomLoops() {
    // The fixed seed repeats the same 3000 loops on each run, so a failing one can be found again.
    QRandomGenerator random(13);
    for (int trial = 0; trial < 3000; ++trial) {
        const int exponent = random.bounded(-1074, 1000);
        // Any of the 2^53 multiples of the unit below 2^(exponent + 1), odd ones included.
        const double start = std::ldexp(double(random.generate64() >> 11), exponent - 52) *
                             (random.bounded(2) ? 1 : -1);
        // The factor lies from 0.5 up to 1.5 and the power from 60 below the start's exponent to 1
        // above it. Since the unit lies 52 below, steps range from far too small to move the
        // counter to larger than the start.
        double step =
            std::ldexp(random.generateDouble() + 0.5, random.bounded(exponent - 60, exponent + 2));
        // Gives 0.5, 1.5, 2.5 or 3.5 units. The unit comes from the start's real exponent, since
        // the random digits may have made it smaller than the one drawn above.
        if (trial % 3 == 0) // half-way between two units of the start's binade
            step = (random.bounded(4) + 0.5) * std::ldexp(1.0, std::ilogb(start) - 52);
        if (random.bounded(2))
            step = -step;
        // The counter after some additions, accumulated as the loop does it.
        double end = start;
        // Adding up, instead of multiplying, makes the end a value the loop hits exactly, in the
        // direction of the step whatever its sign.
        for (int additions = random.bounded(20000); additions > 0; --additions)
            end += step;
        // Moves the end one double back towards the start, so that the counter that met it now
        // lies outside. With no distance between the two, the end stays as it is.
        if (random.bounded(2))
            end = std::nextafter(end, start);
        const std::uint64_t passes = passesOfTheLoop(start, end, step);
        const std::uint64_t counted = CountedLoopPasses(start, end, step, NoBound);
        // Seventeen significant digits identify a double uniquely, so the printed row is enough to
        // repeat the failing loop.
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
void TestNumbers::countedLoopPassesTooManyToRun_data() {
    // Each count has one more pass than there are additions, because the start is a pass too: 0 to
    // 2^53 by 1 makes 2^53 additions and 2^53 + 1 passes.
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    QTest::addColumn<std::uint64_t>("passes");
    // Every whole number up to 2^53, where adding 1 rounds back to it.
    QTest::newRow("0 to 1e20 by 1") << 0.0 << 1e20 << 1.0 << (std::uint64_t(1) << 53) + 1;
    QTest::newRow("from 2^52 by 1") << Two52 << 1e20 << 1.0 << (std::uint64_t(1) << 52) + 1;
    // Up to 2^54 doubles are 2 apart, so 2^53 / 2 = 2^52 additions are exact. At 2^54 the spacing
    // becomes 4 and adding 2 rounds back.
    QTest::newRow("from 2^53 by 2") << Two53 << 1e20 << 2.0 << (std::uint64_t(1) << 52) + 1;
    QTest::newRow("-2^53 to 2^53 by 1") << -Two53 << Two53 << 1.0 << (std::uint64_t(1) << 54) + 1;
    QTest::newRow("counting down from 2^53 by -1 to 0")
        << Two53 << 0.0 << -1.0 << (std::uint64_t(1) << 53) + 1;
}

void TestNumbers::countedLoopPassesTooManyToRun() {
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, step);
    QFETCH(std::uint64_t, passes);
    QCOMPARE(CountedLoopPasses(start, end, step, NoBound), passes);
    // With a realistic bound the answer merely says "too many", as the bound plus one, whatever
    // the true count is.
    QCOMPARE(CountedLoopPasses(start, end, step, MostPoints), MostPoints + 1);
}

// The expected ends have a single nonzero digit, so they are easy to type. They may stay below
// what the bound would allow.
void TestNumbers::largestRoundEndFits_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("step");
    QTest::addColumn<std::uint64_t>("most");
    QTest::addColumn<double>("expected");
    QTest::newRow("the line") << 0.0 << PlotStep << MostPoints << 4e7;
    QTest::newRow("grid lines") << 1.0 << 1.0 << MostGridLines << 4e8;
    // Twenty-five passes from 1 by 1 would reach 25, and the round number below that is 20.
    QTest::newRow("a few left") << 1.0 << 1.0 << std::uint64_t(25) << 20.0;
    // An end of 0 lies before the start of 1, so the loop makes no pass and keeps to a bound of 0.
    QTest::newRow("none left") << 1.0 << 1.0 << std::uint64_t(0) << 0.0;
}

// What a refusal suggests entering must itself draw.
void TestNumbers::largestRoundEndFits() {
    QFETCH(double, start);
    QFETCH(double, step);
    QFETCH(std::uint64_t, most);
    QFETCH(double, expected);
    const double end = LargestRoundEnd(start, step, most);
    QCOMPARE(end, expected);
    // The suggestion is checked with the pass counter itself, since accumulated rounding could add
    // a pass that a plain division would miss.
    QVERIFY(CountedLoopPasses(start, end, step, most) <= most);
}

// The step decides how many decimals are worth showing, and zeros at the end are dropped. The
// residue rows hold values that accumulated additions leave beside the number meant.
void TestNumbers::labelText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("expected");
    QTest::newRow("residue above") << -0.7000000000000001 << 0.1 << QStringLiteral("-0,7");
    QTest::newRow("residue below") << 0.0999999999999999 << 0.1 << QStringLiteral("0,1");
    QTest::newRow("residue of zero") << -1.38777878078145e-16 << 0.1 << QStringLiteral("0");
    QTest::newRow("negative zero") << -0.0 << 2.0 << QStringLiteral("0");
    QTest::newRow("whole") << -2.0 << 2.0 << QStringLiteral("-2");
    QTest::newRow("quarters") << 0.75 << 0.25 << QStringLiteral("0,75");
    QTest::newRow("half step, whole label") << 2.0 << 0.5 << QStringLiteral("2");
    QTest::newRow("large whole") << 1234567.0 << 1.0 << QStringLiteral("1234567");
    QTest::newRow("fine step") << 0.0030000000000000001 << 0.001 << QStringLiteral("0,003");
    QTest::newRow("tiny step") << 3e-20 << 1e-20 << QStringLiteral("3e-20");
    QTest::newRow("residue in the second decimal of a tenth step")
        << 2.04 << 0.1 << QStringLiteral("2");
    // Nine digits before the point leave six of the 15 for decimals, although the step would ask
    // for nine.
    QTest::newRow("no more than 15 significant digits")
        << 123456789.123456789 << 1e-9 << QStringLiteral("123456789,123457");
    // Found by fuzz/fuzz_label_text.cpp, minimised. The first is the 11th t label for a typed step
    // of 0,1000305175281028: 16 digits, more than a label shows.
    QTest::newRow("residue of zero, step of 16 digits")
        << -1.3877787807814457e-16 << 0.1000305175281028 << QStringLiteral("0");
    // The sum is stored as 0.30000000000000004. Taking all 17 of its decimals for the label would
    // show the residue as 6e-17 instead of 0.
    QTest::newRow("residue of zero, step 0,1 + 0,2 (17 digits)")
        << 5.551115123125783e-17 << 0.1 + 0.2 << QStringLiteral("0");
    QTest::newRow("residue of zero, tiny step") << 5e-37 << 1e-20 << QStringLiteral("0");
    // Ten decimals in the exponent form reach down to 1e-20, the size of the step, and finer
    // digits are cut.
    QTest::newRow("tiny step, no decimal finer than it")
        << 1.2345678901234567e-10 << 1e-20 << QStringLiteral("1,2345678901e-10");
    // Value and step are both the smallest positive double, so scaling by a power of ten must not
    // lose them to underflow. One digit is enough to show it.
    QTest::newRow("smallest subnormal")
        << 4.9406564584124654e-324 << 4.9406564584124654e-324 << QStringLiteral("5e-324");
    QTest::newRow("minus infinity") << -HUGE_VAL << 2.0 << QStringLiteral("-inf");
}

void TestNumbers::labelText() {
    QFETCH(double, value);
    QFETCH(double, step);
    QFETCH(QString, expected);
    QCOMPARE(LabelText(value, step), expected);
}

// The labels a t axis from -1 by 0.1 prints, with the counter accumulated as the loop does it.
void TestNumbers::labelsOfAnAccumulatedTenthStep() {
    QStringList printed;
    CountedLoop(-1.0, 1.0, 0.1, [&](double t) { printed << LabelText(t, 0.1); });
    QStringList expected;
    // The expected texts come from whole tenths, so no error builds up in them. The 20 compared
    // run from -1 to 0,9, and a loop that printed fewer labels would fail as well.
    for (int tenths = -10; tenths <= 10; ++tenths) {
        QString text = QString::number(tenths / 10.0);
        expected << text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    // The accumulated counter ends a little below 1 or above it; what matters is each text.
    QCOMPARE(printed.mid(0, 20), expected.mid(0, 20));
}

// Nothing here draws, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
