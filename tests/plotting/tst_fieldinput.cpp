// Reading a field, the two roundings and the one division, and the field each failure names.
#include "plotting/fieldinput.h"
#include "runtime/failure.h"

#include <cmath>
#include <limits>
#include <QTest>

// Checks the helpers that turn a typed text into a usable number: reading it, rounding it to 16
// bits or down to a whole number, and dividing by it. Text that is no number quietly reads as 0,
// while a value out of range or a zero divisor throws a Failure. The Field passed along supplies
// the name and advice for that message, so the failing cases compare against the same Field they
// passed in.
class TestFieldInput : public QObject {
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
};

void TestFieldInput::readNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << QString() << 0.0;
    // Leading blanks are skipped, and the first character that cannot continue the number ends it;
    // the rest is ignored without a failure.
    QTest::newRow("blanks then digits then letters") << QStringLiteral("  12abc") << 12.0;
    QTest::newRow("point") << QStringLiteral("0.5") << 0.5;
    QTest::newRow("comma") << QStringLiteral("0,5") << 0.5;
    QTest::newRow("comma 2,5") << QStringLiteral("2,5") << 2.5;
    // Point and comma are equal as separators, but a number has just one, so the second of either
    // kind ends it: 1,5.3 is 1.5.
    QTest::newRow("second separator ends it") << QStringLiteral("1,5.3") << 1.5;
    QTest::newRow("two points") << QStringLiteral("1.5.3") << 1.5;
    QTest::newRow("minus") << QStringLiteral("-3") << -3.0;
    QTest::newRow("plus") << QStringLiteral("+7") << 7.0;
    QTest::newRow("unicode minus") << QStringLiteral("\u22125") << -5.0;
    QTest::newRow("leading point") << QStringLiteral(".25") << 0.25;
    QTest::newRow("trailing point") << QStringLiteral("5.") << 5.0;
    // Digits before the separator are optional, also after a sign.
    QTest::newRow("negative leading comma") << QStringLiteral("-,5") << -0.5;
    QTest::newRow("tab and newline are blanks") << QStringLiteral("\t\n 3") << 3.0;
    QTest::newRow("blank inside ends it") << QStringLiteral("1 2") << 1.0;
    QTest::newRow("sign alone") << QStringLiteral("-") << 0.0;
    // Blanks may stand before the sign but not after it; the number then ends with no digits and
    // reads as 0.
    QTest::newRow("blank after the sign ends it") << QStringLiteral("- 5") << 0.0;
    QTest::newRow("point alone") << QStringLiteral(".") << 0.0;
    QTest::newRow("comma alone") << QStringLiteral(",") << 0.0;
    QTest::newRow("two signs") << QStringLiteral("--1") << 0.0;
    QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
    // The letter e ends the number like any other letter, so this is 1 and not an overflow.
    QTest::newRow("no exponent") << QStringLiteral("1e999") << 1.0;
    QTest::newRow("hex reads its zero") << QStringLiteral("0x10") << 0.0;
    // Only the ASCII digits count; other Unicode digits end the number at once, like letters.
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662") << 0.0;
    QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF12") << 0.0;
    QTest::newRow("correctly rounded") << QStringLiteral("0.1") << 0.1;
    // The size of the value decides, not the length of the text: 401 digits are fine when 400 of
    // them are leading zeros.
    QTest::newRow("long run of leading zeros")
        << QString(400, QLatin1Char('0')) + QStringLiteral("7") << 7.0;
    // 1e-401 is below the smallest subnormal double, about 4.9e-324. Underflow gives 0 and is no
    // failure, unlike overflow.
    QTest::newRow("underflows to zero")
        << QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1") << 0.0;
    // A 1 with 308 zeros still fits below the largest double, about 1.8e308.
    QTest::newRow("largest double digits")
        << QStringLiteral("1") + QString(308, QLatin1Char('0')) << 1e308;
}

void TestFieldInput::readNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(ReadNumber(text, FieldOf(&FieldTexts::tMax)), expected);
}

void TestFieldInput::readNumberBeyondDoubleFails_data() {
    QTest::addColumn<QString>("text");
    // Some 1e400, far beyond the largest double; the reader must refuse it rather than hand on an
    // infinity.
    QTest::newRow("400 digits") << QStringLiteral("9").repeated(400);
    QTest::newRow("negative 400 digits") << QStringLiteral("-") + QStringLiteral("1").repeated(400);
    QTest::newRow("400 digits then a fraction")
        << QStringLiteral("5").repeated(400) + QStringLiteral(",5");
}

void TestFieldInput::readNumberBeyondDoubleFails() {
    QFETCH(QString, text);
    try {
        // Passes tStep where readNumber passes tMax, so the name in the message must come from the
        // argument.
        ReadNumber(text, FieldOf(&FieldTexts::tStep));
        QFAIL("a number beyond a double was read");
    } catch (const Failure& failure) {
        QVERIFY2(failure.message().contains(FieldOf(&FieldTexts::tStep).name),
                 qPrintable(failure.message()));
    }
}

void TestFieldInput::roundToInt16_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // Ties go to the even neighbour, so 0.5 and 2.5 go down while 1.5 goes up.
    QTest::newRow("0.5 to even 0") << 0.5 << 0;
    QTest::newRow("1.5 to even 2") << 1.5 << 2;
    QTest::newRow("2.5 to even 2") << 2.5 << 2;
    QTest::newRow("-0.5 to even 0") << -0.5 << 0;
    QTest::newRow("-1.5 to even -2") << -1.5 << -2;
    QTest::newRow("2.4") << 2.4 << 2;
    QTest::newRow("2.6") << 2.6 << 3;
    // The largest double below 0.5. Adding 0.5 to it gives exactly 1 in double arithmetic, so
    // rounding by adding a half and cutting off would return 1.
    QTest::newRow("just under a half") << 0.49999999999999994 << 0;
    QTest::newRow("32767.4") << 32767.4 << 32767;
    // The tie goes to the even -32768, the lowest 16-bit value, so it still fits.
    QTest::newRow("-32768.5 to even -32768") << -32768.5 << -32768;
}

void TestFieldInput::roundToInt16() {
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(RoundToInt16(value, FieldOf(&FieldTexts::vStep))), expected);
}

void TestFieldInput::roundToInt16Fails_data() {
    QTest::addColumn<double>("value");
    // The range is checked on the rounded value: the tie goes to the even 32768, one too many,
    // while 32767.4 above passes.
    QTest::newRow("32767.5 rounds to 32768") << 32767.5;
    QTest::newRow("40000") << 40000.0;
    QTest::newRow("-32768.6") << -32768.6;
    QTest::newRow("-32769.5") << -32769.5;
    // Converting an infinity or a NaN to an integer is undefined in C++, so both must be refused
    // before any conversion.
    QTest::newRow("infinity") << HUGE_VAL;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestFieldInput::roundToInt16Fails() {
    QFETCH(double, value);
    try {
        RoundToInt16(value, FieldOf(&FieldTexts::vStep));
        QFAIL("no overflow");
    } catch (const Failure& failure) {
        QVERIFY(failure.message().contains(FieldOf(&FieldTexts::vStep).name));
        // Besides the name, the message must hold the field's own advice for a value that is too
        // large.
        QVERIFY(failure.message().contains(FieldOf(&FieldTexts::vStep).whenTooLarge));
    }
}

void TestFieldInput::wholePart_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // Rounds towards minus infinity, not towards zero: -0.5 becomes -1 and -2.3 becomes -3, while
    // 0.7 becomes 0.
    QTest::newRow("-0.5") << -0.5 << -1.0;
    QTest::newRow("-1") << -1.0 << -1.0;
    QTest::newRow("0.7") << 0.7 << 0.0;
    QTest::newRow("-2.3") << -2.3 << -3.0;
    QTest::newRow("5") << 5.0 << 5.0;
}

void TestFieldInput::wholePart() {
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(WholePart(value), expected);
}

// A quotient can fail in two ways: through a divisor of exactly 0, and through one so small that
// the result overflows. -1 / 1e-310 would be about -1e310, beyond the largest double.
void TestFieldInput::quotient() {
    QCOMPARE(Quotient(-1.0, 4.0, FieldOf(&FieldTexts::tStep)), -0.25);
    try {
        Quotient(-1.0, 0.0, FieldOf(&FieldTexts::tStep));
        QFAIL("division by zero went through");
    } catch (const Failure& failure) {
        QVERIFY(failure.message().contains(FieldOf(&FieldTexts::tStep).name));
        // Division by zero has its own advice, whenZero, separate from the whenTooLarge used for
        // rounding.
        QVERIFY(failure.message().contains(FieldOf(&FieldTexts::tStep).whenZero));
    }
    // A divisor so small that the quotient is no longer a number is refused too.
    QVERIFY_THROWS_EXCEPTION(Failure, Quotient(-1.0, 1e-310, FieldOf(&FieldTexts::tStep)));
}

QTEST_GUILESS_MAIN(TestFieldInput)
#include "tst_fieldinput.moc"
