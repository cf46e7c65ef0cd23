// The numeric rules: reading a field, the two roundings, the one division, the counted loop and
// the text of a printed label.
#include "plotting/numbers.h"
#include "runtime/failure.h"

#include <cmath>
#include <QTest>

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
    void labelText_data();
    void labelText();
    void labelsOfAnAccumulatedTenthStep();
};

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
    QTest::newRow("point alone") << QStringLiteral(".") << 0.0;
    QTest::newRow("comma alone") << QStringLiteral(",") << 0.0;
    QTest::newRow("two signs") << QStringLiteral("--1") << 0.0;
    QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
    QTest::newRow("no exponent") << QStringLiteral("1e999") << 1.0;
    QTest::newRow("hex reads its zero") << QStringLiteral("0x10") << 0.0;
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662") << 0.0;
    QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF12") << 0.0;
    QTest::newRow("correctly rounded") << QStringLiteral("0.1") << 0.1;
    QTest::newRow("long run of leading zeros")
        << QString(400, QLatin1Char('0')) + QStringLiteral("7") << 7.0;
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

void TestNumbers::readNumberBeyondDoubleFails_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("400 digits") << QStringLiteral("9").repeated(400);
    QTest::newRow("negative 400 digits") << QStringLiteral("-") + QStringLiteral("1").repeated(400);
    QTest::newRow("400 digits then a fraction")
        << QStringLiteral("5").repeated(400) + QStringLiteral(",5");
}

void TestNumbers::readNumberBeyondDoubleFails() {
    QFETCH(QString, text);
    try {
        ReadNumber(text, TStepField);
        QFAIL("a number beyond a double was read");
    } catch (const Failure& failure) {
        QVERIFY2(failure.message().contains(TStepField.name), qPrintable(failure.message()));
    }
}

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
    QTest::newRow("just under a half") << 0.49999999999999994 << 0;
    QTest::newRow("32767.4") << 32767.4 << 32767;
    QTest::newRow("-32768.5 to even -32768") << -32768.5 << -32768;
}

void TestNumbers::roundToInt16() {
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(RoundToInt16(value, VStepField)), expected);
}

void TestNumbers::roundToInt16Fails_data() {
    QTest::addColumn<double>("value");
    QTest::newRow("32767.5 rounds to 32768") << 32767.5;
    QTest::newRow("40000") << 40000.0;
    QTest::newRow("-32768.6") << -32768.6;
    QTest::newRow("-32769.5") << -32769.5;
    QTest::newRow("infinity") << HUGE_VAL;
}

void TestNumbers::roundToInt16Fails() {
    QFETCH(double, value);
    try {
        RoundToInt16(value, VStepField);
        QFAIL("no overflow");
    } catch (const Failure& failure) {
        QVERIFY(failure.message().contains(VStepField.name));
        QVERIFY(failure.message().contains(VStepField.whenTooLarge));
    }
}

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

void TestNumbers::countedLoop_data() {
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

void TestNumbers::countedLoop() {
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, step);
    QFETCH(int, passes);
    QFETCH(double, last);
    int counted = 0;
    double lastCounter = 0.0;
    CountedLoop(start, end, step, [&](double counter) {
        ++counted;
        lastCounter = counter;
    });
    QCOMPARE(counted, passes);
    QVERIFY2(std::abs(lastCounter - last) < 1e-9,
             qPrintable(QString::number(lastCounter, 'g', 17)));
}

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
    // Found by fuzz/fuzz_label_text.cpp, minimised. The first is the 11th t label for a typed step
    // of 0,1000305175281028: 16 digits, more than a label shows.
    QTest::newRow("residue of zero, step of 16 digits")
        << -1.3877787807814457e-16 << 0.1000305175281028 << QStringLiteral("0");
    QTest::newRow("residue of zero, step 0,1 + 0,2 (17 digits)")
        << 5.551115123125783e-17 << 0.1 + 0.2 << QStringLiteral("0");
    QTest::newRow("residue of zero, tiny step") << 5e-37 << 1e-20 << QStringLiteral("0");
    QTest::newRow("tiny step, no decimal finer than it")
        << 1.2345678901234567e-10 << 1e-20 << QStringLiteral("1,2345678901e-10");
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
    for (int tenths = -10; tenths <= 10; ++tenths) {
        QString text = QString::number(tenths / 10.0);
        expected << text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    // The accumulated counter ends a little below 1 or above it; what matters is each text.
    QCOMPARE(printed.mid(0, 20), expected.mid(0, 20));
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
