// The displacement's numbers and words: the area from the formula against the trapezoid rule, the
// worked formula and its quiz form.
#include "window/graph/displacement/displacement.h"

#include <cmath>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks displacementOf and displacementText for a velocity line v = v0 + a·t over a time
// interval. The numbers are compared twice, with a value worked out by hand in the row and with a
// numeric sum from trapezoids, so a slip in either shows. The text is compared whole, once with
// the substitution written out and once in the quiz form that hides it. Each row's v0 and a become
// a line through lineOf, whose remaining two values stay at 10 in these tests.
VelocityLineValues lineOf(double v0, double a, double tMax = 10) {
    return {tMax, 10, v0, a};
}

// The trapezoid rule over many narrow strips, of v for the displacement and of |v| for the path:
// what the formula must agree with, worked out in a way that shares nothing with it.
std::pair<double, double> trapezoids(const VelocityLineValues& line, TimeInterval interval) {
    // The strips add no error of method, since v is linear and a trapezoid fits it exactly; only
    // the rounding of 200,000 additions remains.
    constexpr int Strips = 200000;
    const double width = (interval.to - interval.from) / Strips;
    double signedArea = 0, path = 0;
    for (int i = 0; i < Strips; ++i) {
        const double left = line.v0 + line.a * (interval.from + i * width);
        const double right = line.v0 + line.a * (interval.from + (i + 1) * width);
        signedArea += (left + right) / 2 * width;
        // A strip the line crosses v = 0 in is split at the crossing.
        if ((left < 0) != (right < 0) && left != right) {
            // The share of the strip before the crossing, by similar triangles. With left = 0.3
            // and right = -0.1 it is 0.75, and the two triangles give (0.3·0.75 + 0.1·0.25)/2 =
            // 0.125 of the width, where the plain mean of |v| would give 0.2. The signs differ
            // here, so the divisor is not zero.
            const double share = left / (left - right);
            path += (std::abs(left) * share + std::abs(right) * (1 - share)) / 2 * width;
        } else {
            path += (std::abs(left) + std::abs(right)) / 2 * width;
        }
    }
    return {signedArea, path};
}

} // namespace

// Qt Test pairs each test with its table by name, the test's own plus _data, so the two must be
// renamed together.
class TestDisplacement : public QObject {
    Q_OBJECT
private slots:
    void areaAgreesWithTheTrapezoidRule_data();
    void areaAgreesWithTheTrapezoidRule();
    void formulaIsWorkedOut_data();
    void formulaIsWorkedOut();
    void quizHidesEveryNumberThatGivesTheValuesAway_data();
    void quizHidesEveryNumberThatGivesTheValuesAway();
};

void TestDisplacement::areaAgreesWithTheTrapezoidRule_data() {
    QTest::addColumn<double>("v0");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("s");
    QTest::addColumn<bool>("turns");

    QTest::newRow("whole numbers") << 2.0 << 0.5 << 0.0 << 4.0 << 12.0 << false;
    QTest::newRow("constant velocity") << 3.0 << 0.0 << 0.0 << 5.0 << 15.0 << false;
    QTest::newRow("at rest") << 0.0 << 0.0 << 0.0 << 5.0 << 0.0 << false;
    QTest::newRow("fractions") << 1.5 << 0.25 << 0.5 << 2.5 << 3.75 << false;
    QTest::newRow("negative a, no turn") << 2.0 << -0.5 << 0.0 << 4.0 << 4.0 << false;
    // v = 1 − 0.5·t reaches 0 at t = 2. The triangles on either side are 1 and −1, so s is 0 while
    // the path is 2.
    QTest::newRow("negative a, turns at 2") << 1.0 << -0.5 << 0.0 << 4.0 << 0.0 << true;
    QTest::newRow("from above 0") << 2.0 << 0.5 << 2.0 << 6.0 << 16.0 << false;
    QTest::newRow("from above 0, turns") << -3.0 << 1.0 << 1.0 << 5.0 << 0.0 << true;
    // v reaches 0 just at t = 2, the end of this interval and the start of the next row's. It
    // keeps one sign within each, so neither has a path of its own.
    QTest::newRow("turn at the end is no turn") << 1.0 << -0.5 << 0.0 << 2.0 << 1.0 << false;
    QTest::newRow("turn at the start is no turn") << 1.0 << -0.5 << 2.0 << 4.0 << -1.0 << false;
    // 0.3 and 0.1 have no exact binary form, so the terms 1.8 and 1.8 may not cancel to a clean 0,
    // nor the turn fall exactly on t = 3.
    QTest::newRow("decimal residue, turns") << 0.3 << -0.1 << 0.0 << 6.0 << 0.0 << true;
    QTest::newRow("below the axis only") << -1.0 << -1.0 << 0.0 << 3.0 << -7.5 << false;
    // Both ends give 12.24 in the formula, so s is a small difference of larger numbers. The turn
    // at t = 3.5 leaves a path of only 0.02.
    QTest::newRow("short and off centre") << 7.0 << -2.0 << 3.4 << 3.6 << 0.0 << true;
}

// Exactly the formula's value, within a hair of the trapezoid rule; the path where it turns.
void TestDisplacement::areaAgreesWithTheTrapezoidRule() {
    QFETCH(double, v0);
    QFETCH(double, a);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, s);
    QFETCH(bool, turns);
    const VelocityLineValues line = lineOf(v0, a);
    const Displacement displacement = displacementOf(line, {from, to});
    const auto [signedArea, path] = trapezoids(line, {from, to});

    // The tolerance is relative for large values but never below 1e-12, since a purely relative
    // one would demand an exact 0 in the rows where s is 0.
    QVERIFY2(std::abs(displacement.s - s) <= 1e-12 * std::max(1.0, std::abs(s)),
             qPrintable(u"s = %1"_s.arg(displacement.s, 0, 'g', 17)));
    QVERIFY(std::abs(displacement.s - signedArea) <= 1e-9 * std::max(1.0, std::abs(s)));
    // The path must be absent, not merely equal to |s|, when the line does not turn.
    QCOMPARE(displacement.path.has_value(), turns);
    // A line that turns has a path above 0, so a relative tolerance is enough. In the other case
    // the sum itself confirms the row's flag: without a change of sign the path equals |s|.
    if (turns)
        QVERIFY2(std::abs(*displacement.path - path) <= 1e-6 * path,
                 qPrintable(u"path %1 against %2"_s.arg(*displacement.path).arg(path)));
    else
        QVERIFY(std::abs(std::abs(signedArea) - path) <= 1e-9 * std::max(1.0, path));
}

void TestDisplacement::formulaIsWorkedOut_data() {
    QTest::addColumn<double>("v0");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QStringList>("text");

    QTest::newRow("whole numbers") << 2.0 << 0.5 << 0.0 << 4.0
                                   << QStringList{u"Перемещение от 0 до 4 с:"_s,
                                                  u"s = v0·t + a·t²/2 = 2·4 + 0,5·4²/2 = 12 м"_s};
    // A negative a turns the plus between the terms into a minus, rather than giving "+ −0,5". The
    // path line is there because v changes sign at t = 2.
    QTest::newRow("negative a, turns")
        << 1.0 << -0.5 << 0.0 << 4.0
        << QStringList{u"Перемещение от 0 до 4 с:"_s, u"s = v0·t + a·t²/2 = 1·4 − 0,5·4²/2 = 0 м"_s,
                       u"путь l = 2 м"_s};
    // From a moment other than 0 the substitution is a difference of two brackets, 21 − 5 = 16;
    // from 0 the second bracket is left out.
    QTest::newRow("from above 0")
        << 2.0 << 0.5 << 2.0 << 6.0
        << QStringList{u"Перемещение от 2 до 6 с:"_s,
                       u"s = v0·t + a·t²/2 = (2·6 + 0,5·6²/2) − (2·2 + 0,5·2²/2) = 16 м"_s};
    QTest::newRow("fractions")
        << 1.5 << 0.25 << 0.5 << 2.5
        << QStringList{
               u"Перемещение от 0,5 до 2,5 с:"_s,
               u"s = v0·t + a·t²/2 = (1,5·2,5 + 0,25·2,5²/2) − (1,5·0,5 + 0,25·0,5²/2) = 3,75 м"_s};
    QTest::newRow("negative v0, turns")
        << -3.0 << 1.0 << 1.0 << 5.0
        << QStringList{u"Перемещение от 1 до 5 с:"_s,
                       u"s = v0·t + a·t²/2 = (−3·5 + 1·5²/2) − (−3·1 + 1·1²/2) = 0 м"_s,
                       u"путь l = 4 м"_s};
    // All of the line lies below the axis, so s is negative and no path line follows.
    QTest::newRow("below the axis") << -1.0 << -1.0 << 0.0 << 3.0
                                    << QStringList{u"Перемещение от 0 до 3 с:"_s,
                                                   u"s = v0·t + a·t²/2 = −1·3 − 1·3²/2 = −7,5 м"_s};
    QTest::newRow("decimal residue")
        << 0.3 << -0.1 << 0.0 << 6.0
        << QStringList{u"Перемещение от 0 до 6 с:"_s,
                       u"s = v0·t + a·t²/2 = 0,3·6 − 0,1·6²/2 = 0 м"_s, u"путь l = 0,9 м"_s};
    // A power is put in brackets before it is squared. The interval runs far past the line's tMax
    // of 10, so the text must not cut it there.
    QTest::newRow("a moment written as a power")
        << 2.0 << 0.0 << 0.0 << 1e15
        << QStringList{u"Перемещение от 0 до 1·10¹⁵ с:"_s,
                       u"s = v0·t + a·t²/2 = 2·1·10¹⁵ + 0·(1·10¹⁵)²/2 = 2·10¹⁵ м"_s};
    // Six significant digits are shown, in the substitution and in the result alike.
    QTest::newRow("a third")
        << 1.0 << 0.0 << 0.0 << 1.0 / 3
        << QStringList{u"Перемещение от 0 до 0,333333 с:"_s,
                       u"s = v0·t + a·t²/2 = 1·0,333333 + 0·0,333333²/2 = 0,333333 м"_s};
}

void TestDisplacement::formulaIsWorkedOut() {
    QFETCH(double, v0);
    QFETCH(double, a);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QStringList, text);
    QCOMPARE(displacementText(lineOf(v0, a), {from, to}, false), text);
}

void TestDisplacement::quizHidesEveryNumberThatGivesTheValuesAway_data() {
    QTest::addColumn<double>("v0");
    QTest::addColumn<double>("a");
    QTest::addColumn<QStringList>("text");
    // One list serves both rows, so the quiz text cannot depend on v0 or a: worked out, they would
    // give s = 12 without a path and s = 0 with one.
    const QStringList quiz{u"Перемещение от 0 до 4 с:"_s, u"s = ? м"_s, u"путь l = ? м"_s};
    QTest::newRow("no turn") << 2.0 << 0.5 << quiz;
    QTest::newRow("turns") << 1.0 << -0.5 << quiz;
}

// Only the moments the user typed remain: no substitution, no result, and a path whether or not
// the line turns, which would otherwise give its turn away.
void TestDisplacement::quizHidesEveryNumberThatGivesTheValuesAway() {
    QFETCH(double, v0);
    QFETCH(double, a);
    QFETCH(QStringList, text);
    QCOMPARE(displacementText(lineOf(v0, a), {0, 4}, true), text);
}

// Only numbers and strings are tested, so no application object is needed.
QTEST_APPLESS_MAIN(TestDisplacement)
#include "tst_displacement.moc"
