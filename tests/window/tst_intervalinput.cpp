// The displacement dialog's reading of its two moments, with its refusals.
#include "window/graph/displacement/intervalinput.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Gives readInterval pairs of typed texts together with a tMax and checks that each pair comes
// back either as the expected TimeInterval or as a refusal with the right field and the whole
// message. The data slot fills one row per case, and the test slot runs once for each. An empty
// refusedField makes a row a read one, whose message is not compared; in the others readFrom and
// readTo are mere fillers.
class TestIntervalInput : public QObject {
    Q_OBJECT
private slots:
    void intervalIsReadOrRefused_data();
    void intervalIsReadOrRefused();
};

void TestIntervalInput::intervalIsReadOrRefused_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("tMax");
    QTest::addColumn<double>("readFrom");
    // Not always the number typed: 7,12346 lies just above a tMax of 7.1234567, yet must give
    // 7.1234567 itself.
    QTest::addColumn<double>("readTo");
    QTest::addColumn<QString>("refusedField"); // empty when read
    QTest::addColumn<QString>("message");

    // The 10 is fixed in the wording, so only rows with a tMax of 10 can expect this text or the
    // next.
    const QString outside = u"Время в поле «%1» лежит вне графика скорости. Введите число от 0 до "
                            u"10: время, за которое построен график скорости."_s;
    const QString notAbove = u"Время в поле «до t =» должно быть больше, чем в поле «от t =». "
                             u"Введите число больше %1 и не больше 10."_s;
    const QString notANumber = u"В поле «%1» должно стоять одно число секунд. Введите его, "
                               u"например 2,5 или 2,5 с."_s;
    QTest::newRow("comma and point")
        << u"0,5"_s << u"4.5"_s << 10.0 << 0.5 << 4.5 << QString() << QString();
    QTest::newRow("the whole line")
        << u"0"_s << u"10"_s << 10.0 << 0.0 << 10.0 << QString() << QString();
    QTest::newRow("blanks and the unit")
        << u"  2 с"_s << u"3с "_s << 10.0 << 2.0 << 3.0 << QString() << QString();
    // Every form the dialog and the menu write a moment in reads back as that moment.
    QTest::newRow("a power of ten as offered")
        << u"0"_s << u"1·10¹⁵"_s << 1e15 << 0.0 << 1e15 << QString() << QString();
    QTest::newRow("a negative power")
        << u"2,5·10⁻¹ с"_s << u"1,5·10²⁰"_s << 2e20 << 0.25 << 1.5e20 << QString() << QString();
    QTest::newRow("an exponent as the crosshair offers it")
        << u"1e+15"_s << u"2E16"_s << 1e17 << 1e15 << 2e16 << QString() << QString();
    // The offered «до t =» of a line drawn to 7,1234567 is «7,12346»: it must be taken back.
    QTest::newRow("tMax as the window writes it")
        << u"0"_s << u"7,12346"_s << 7.1234567 << 0.0 << 7.1234567 << QString() << QString();
    QTest::newRow("from below 0") << u"-1"_s << u"4"_s << 10.0 << 0.0 << 0.0 << u"from"_s
                                  << outside.arg(u"от t ="_s);
    // Here «до t =» is below «от t =» as well; the refusal must still name «от t =».
    QTest::newRow("from beyond tMax")
        << u"11"_s << u"4"_s << 10.0 << 0.0 << 0.0 << u"from"_s << outside.arg(u"от t ="_s);
    QTest::newRow("to beyond tMax")
        << u"0"_s << u"10,5"_s << 10.0 << 0.0 << 0.0 << u"to"_s << outside.arg(u"до t ="_s);
    // An interval of no length is refused too: 3 is not greater than 3.
    QTest::newRow("to equal to from")
        << u"3"_s << u"3"_s << 10.0 << 0.0 << 0.0 << u"to"_s << notAbove.arg(u"3"_s);
    QTest::newRow("to below from")
        << u"5,5"_s << u"2"_s << 10.0 << 0.0 << 0.0 << u"to"_s << notAbove.arg(u"5,5"_s);
    // An empty text gets the message about order, not the one about a number that "no digits"
    // gets.
    QTest::newRow("to empty") << u"0"_s << QString() << 10.0 << 0.0 << 0.0 << u"to"_s
                              << notAbove.arg(u"0"_s);
    // Cut short, each of these would shade another interval than the one typed.
    QTest::newRow("letters after the number")
        << u"0"_s << u"3abc"_s << 10.0 << 0.0 << 0.0 << u"to"_s << notANumber.arg(u"до t ="_s);
    // With tMax at 1e15 both 1 and 10 would be in range, so only the form of the text can refuse
    // it.
    QTest::newRow("a power without its exponent")
        << u"0"_s << u"1·10"_s << 1e15 << 0.0 << 0.0 << u"to"_s << notANumber.arg(u"до t ="_s);
    QTest::newRow("two numbers") << u"1 2"_s << u"4"_s << 10.0 << 0.0 << 0.0 << u"from"_s
                                 << notANumber.arg(u"от t ="_s);
    QTest::newRow("no digits") << u"с"_s << u"4"_s << 10.0 << 0.0 << 0.0 << u"from"_s
                               << notANumber.arg(u"от t ="_s);
    // Beyond the largest double, about 1.8e308, the message is about size, although the moment
    // also lies past tMax.
    QTest::newRow("a power beyond a double")
        << u"0"_s << u"1·10⁴⁰⁰"_s << 10.0 << 0.0 << 0.0 << u"to"_s
        << u"Число в поле «до t =» слишком велико. Введите число поменьше."_s;
    // Too small for even a subnormal double, it becomes 0, which is a valid start.
    QTest::newRow("a power below a double is 0")
        << u"1·10⁻⁴⁰⁰"_s << u"4"_s << 10.0 << 0.0 << 4.0 << QString() << QString();
    QTest::newRow("from too large")
        << QString(400, u'9') << u"4"_s << 10.0 << 0.0 << 0.0 << u"from"_s
        << u"Число в поле «от t =» слишком велико. Введите число поменьше."_s;
    QTest::newRow("to too large")
        << u"0"_s << QString(400, u'9') << 10.0 << 0.0 << 0.0 << u"to"_s
        << u"Число в поле «до t =» слишком велико. Введите число поменьше."_s;
}

void TestIntervalInput::intervalIsReadOrRefused() {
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
        // The inner parentheses keep the macro from taking the comma in the braces as one between
        // its arguments.
        QCOMPARE(std::get<TimeInterval>(read), (TimeInterval{readFrom, readTo}));
        return;
    }
    // QVERIFY leaves the slot on failure, so std::get below cannot throw for the wrong
    // alternative.
    QVERIFY(std::holds_alternative<IntervalRefusal>(read));
    const IntervalRefusal& refusal = std::get<IntervalRefusal>(read);
    // Any name but "from" counts as To, so a misspelt one in a row would pass for «до t =».
    QCOMPARE(refusal.field,
             refusedField == u"from"_s ? IntervalRefusal::Field::From : IntervalRefusal::Field::To);
    QCOMPARE(refusal.message, message);
}

// No application object is made: the reading is tested without a window or an event loop.
QTEST_APPLESS_MAIN(TestIntervalInput)
#include "tst_intervalinput.moc"
