// The displacement's numbers and words: the area from the formula against the trapezoid rule, the
// numbers as a person writes them, the worked formula and its quiz form, and the dialog's reading
// of its two moments with its refusals.
#include "window/graph/displacement/displacement.h"

#include <cmath>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

VelocityLineValues lineOf(double v0, double a, double tMax = 10) {
    return {tMax, 10, v0, a};
}

// The trapezoid rule over many narrow strips, of v for the displacement and of |v| for the path:
// what the formula must agree with, worked out in a way that shares nothing with it.
std::pair<double, double> trapezoids(const VelocityLineValues& line, TimeInterval interval) {
    constexpr int Strips = 200000;
    const double width = (interval.to - interval.from) / Strips;
    double signedArea = 0, path = 0;
    for (int i = 0; i < Strips; ++i) {
        const double left = line.v0 + line.a * (interval.from + i * width);
        const double right = line.v0 + line.a * (interval.from + (i + 1) * width);
        signedArea += (left + right) / 2 * width;
        // A strip the line crosses v = 0 in is split at the crossing.
        if ((left < 0) != (right < 0) && left != right) {
            const double share = left / (left - right);
            path += (std::abs(left) * share + std::abs(right) * (1 - share)) / 2 * width;
        } else {
            path += (std::abs(left) + std::abs(right)) / 2 * width;
        }
    }
    return {signedArea, path};
}

} // namespace

class TestDisplacement : public QObject {
    Q_OBJECT
private slots:
    void areaAgreesWithTheTrapezoidRule_data();
    void areaAgreesWithTheTrapezoidRule();
    void numbersAreWrittenAsAPersonWritesThem_data();
    void numbersAreWrittenAsAPersonWritesThem();
    void formulaIsWorkedOut_data();
    void formulaIsWorkedOut();
    void quizHidesEveryNumberThatGivesTheValuesAway_data();
    void quizHidesEveryNumberThatGivesTheValuesAway();
    void intervalIsReadOrRefused_data();
    void intervalIsReadOrRefused();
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
    QTest::newRow("negative a, turns at 2") << 1.0 << -0.5 << 0.0 << 4.0 << 0.0 << true;
    QTest::newRow("from above 0") << 2.0 << 0.5 << 2.0 << 6.0 << 16.0 << false;
    QTest::newRow("from above 0, turns") << -3.0 << 1.0 << 1.0 << 5.0 << 0.0 << true;
    QTest::newRow("turn at the end is no turn") << 1.0 << -0.5 << 0.0 << 2.0 << 1.0 << false;
    QTest::newRow("turn at the start is no turn") << 1.0 << -0.5 << 2.0 << 4.0 << -1.0 << false;
    QTest::newRow("decimal residue, turns") << 0.3 << -0.1 << 0.0 << 6.0 << 0.0 << true;
    QTest::newRow("below the axis only") << -1.0 << -1.0 << 0.0 << 3.0 << -7.5 << false;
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

    QVERIFY2(std::abs(displacement.s - s) <= 1e-12 * std::max(1.0, std::abs(s)),
             qPrintable(u"s = %1"_s.arg(displacement.s, 0, 'g', 17)));
    QVERIFY(std::abs(displacement.s - signedArea) <= 1e-9 * std::max(1.0, std::abs(s)));
    QCOMPARE(displacement.path.has_value(), turns);
    if (turns)
        QVERIFY2(std::abs(*displacement.path - path) <= 1e-6 * path,
                 qPrintable(u"path %1 against %2"_s.arg(*displacement.path).arg(path)));
    else
        QVERIFY(std::abs(std::abs(signedArea) - path) <= 1e-9 * std::max(1.0, path));
}

void TestDisplacement::numbersAreWrittenAsAPersonWritesThem_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("whole") << 12.0 << u"12"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    QTest::newRow("minus zero") << -0.0 << u"0"_s;
    QTest::newRow("half") << 0.5 << u"0,5"_s;
    QTest::newRow("negative") << -2.25 << u"−2,25"_s;
    QTest::newRow("residue") << 0.1 + 0.2 << u"0,3"_s;
    QTest::newRow("a third") << 10.0 / 3 << u"3,33333"_s;
    QTest::newRow("six digits rounded") << 2.0 / 3 << u"0,666667"_s;
    QTest::newRow("large") << 1234567.0 << u"1234570"_s;
    QTest::newRow("rounds up to a power") << 999999.5 << u"1000000"_s;
    QTest::newRow("small") << 0.000123 << u"0,000123"_s;
    QTest::newRow("tenth below 1") << -0.1 << u"−0,1"_s;
    QTest::newRow("beyond 10^15") << 1.5e20 << u"1,5·10²⁰"_s;
    QTest::newRow("below 10^-6") << -2.5e-7 << u"−2,5·10⁻⁷"_s;
}

void TestDisplacement::numbersAreWrittenAsAPersonWritesThem() {
    QFETCH(double, value);
    QFETCH(QString, written);
    QCOMPARE(writtenNumber(value), written);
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
    QTest::newRow("negative a, turns")
        << 1.0 << -0.5 << 0.0 << 4.0
        << QStringList{u"Перемещение от 0 до 4 с:"_s, u"s = v0·t + a·t²/2 = 1·4 − 0,5·4²/2 = 0 м"_s,
                       u"путь l = 2 м"_s};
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
    QTest::newRow("below the axis") << -1.0 << -1.0 << 0.0 << 3.0
                                    << QStringList{u"Перемещение от 0 до 3 с:"_s,
                                                   u"s = v0·t + a·t²/2 = −1·3 − 1·3²/2 = −7,5 м"_s};
    QTest::newRow("decimal residue")
        << 0.3 << -0.1 << 0.0 << 6.0
        << QStringList{u"Перемещение от 0 до 6 с:"_s,
                       u"s = v0·t + a·t²/2 = 0,3·6 − 0,1·6²/2 = 0 м"_s, u"путь l = 0,9 м"_s};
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

void TestDisplacement::intervalIsReadOrRefused_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("tMax");
    QTest::addColumn<double>("readFrom");
    QTest::addColumn<double>("readTo");
    QTest::addColumn<QString>("refusedField"); // empty when read
    QTest::addColumn<QString>("message");

    const QString outside = u"Время в поле «%1» лежит вне графика скорости. Введите число от 0 до "
                            u"10: время, за которое построен график скорости."_s;
    const QString notAbove = u"Время в поле «до t =» должно быть больше, чем в поле «от t =». "
                             u"Введите число больше %1 и не больше 10."_s;
    QTest::newRow("comma and point")
        << u"0,5"_s << u"4.5"_s << 10.0 << 0.5 << 4.5 << QString() << QString();
    QTest::newRow("the whole line")
        << u"0"_s << u"10"_s << 10.0 << 0.0 << 10.0 << QString() << QString();
    QTest::newRow("as the window reads")
        << u"  2 с"_s << u"3abc"_s << 10.0 << 2.0 << 3.0 << QString() << QString();
    // The offered «до t =» of a line drawn to 7,1234567 is «7,12346»: it must be taken back.
    QTest::newRow("tMax as the window writes it")
        << u"0"_s << u"7,12346"_s << 7.1234567 << 0.0 << 7.1234567 << QString() << QString();
    QTest::newRow("from below 0") << u"-1"_s << u"4"_s << 10.0 << 0.0 << 0.0 << u"from"_s
                                  << outside.arg(u"от t ="_s);
    QTest::newRow("from beyond tMax")
        << u"11"_s << u"4"_s << 10.0 << 0.0 << 0.0 << u"from"_s << outside.arg(u"от t ="_s);
    QTest::newRow("to beyond tMax")
        << u"0"_s << u"10,5"_s << 10.0 << 0.0 << 0.0 << u"to"_s << outside.arg(u"до t ="_s);
    QTest::newRow("to equal to from")
        << u"3"_s << u"3"_s << 10.0 << 0.0 << 0.0 << u"to"_s << notAbove.arg(u"3"_s);
    QTest::newRow("to below from")
        << u"5,5"_s << u"2"_s << 10.0 << 0.0 << 0.0 << u"to"_s << notAbove.arg(u"5,5"_s);
    QTest::newRow("to empty") << u"0"_s << QString() << 10.0 << 0.0 << 0.0 << u"to"_s
                              << notAbove.arg(u"0"_s);
    QTest::newRow("from too large")
        << QString(400, u'9') << u"4"_s << 10.0 << 0.0 << 0.0 << u"from"_s
        << u"Число в поле «от t =» слишком велико. Введите число поменьше."_s;
    QTest::newRow("to too large")
        << u"0"_s << QString(400, u'9') << 10.0 << 0.0 << 0.0 << u"to"_s
        << u"Число в поле «до t =» слишком велико. Введите число поменьше."_s;
}

void TestDisplacement::intervalIsReadOrRefused() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, tMax);
    QFETCH(double, readFrom);
    QFETCH(double, readTo);
    QFETCH(QString, refusedField);
    QFETCH(QString, message);
    const auto read = readInterval(from, to, tMax);
    if (refusedField.isEmpty()) {
        QVERIFY(std::holds_alternative<TimeInterval>(read));
        QCOMPARE(std::get<TimeInterval>(read), (TimeInterval{readFrom, readTo}));
        return;
    }
    QVERIFY(std::holds_alternative<IntervalRefusal>(read));
    const IntervalRefusal& refusal = std::get<IntervalRefusal>(read);
    QCOMPARE(refusal.field,
             refusedField == u"from"_s ? IntervalRefusal::Field::From : IntervalRefusal::Field::To);
    QCOMPARE(refusal.message, message);
}

QTEST_APPLESS_MAIN(TestDisplacement)
#include "tst_displacement.moc"
