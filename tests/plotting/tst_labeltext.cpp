// The text of a printed number: decimals as asked, and labels as a person writes them.
#include "plotting/countedloop.h"
#include "plotting/labeltext.h"

#include <cmath>
#include <QTest>

// Checks the three functions that turn a double into text with a decimal comma: one prints a fixed
// number of decimals, one fits a label to its axis step, and one writes a number with a true minus
// sign and powers of ten. Each slot ending in _data fills a table, and Qt Test runs the slot of
// the same name once per row. The accumulated tenth step has no table: it runs the real counting
// loop and compares the list of labels.
class TestLabelText : public QObject {
    Q_OBJECT
private slots:
    void decimalText_data();
    void decimalText();
    void labelText_data();
    void labelText();
    void labelsOfAnAccumulatedTenthStep();
    void writtenNumbers_data();
    void writtenNumbers();
};

void TestLabelText::decimalText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("keeps its zeros") << 3.1 << 2 << QStringLiteral("3,10");
    QTest::newRow("rounds") << 4.2549 << 2 << QStringLiteral("4,25");
    QTest::newRow("residue") << 0.30000000000000004 << 2 << QStringLiteral("0,30");
    // Rounding to two decimals leaves zero, and the sign has to go with it: "-0,00" would fail.
    QTest::newRow("a small negative is 0") << -0.004 << 2 << QStringLiteral("0,00");
    QTest::newRow("negative zero") << -0.0 << 0 << QStringLiteral("0");
    QTest::newRow("no decimals") << 999.6 << 0 << QStringLiteral("1000");
    QTest::newRow("negative") << -1.0 << 3 << QStringLiteral("-1,000");
    // Fourteen digits before the comma leave room for one decimal within 15 significant digits, so
    // the three asked for shrink to one and ,56 rounds to ,6.
    QTest::newRow("no more than a double holds")
        << 12345678901234.56 << 3 << QStringLiteral("12345678901234,6");
    // The 21 digits of the whole part exceed those 15, so the exponent form takes over and the two
    // decimals are not padded.
    QTest::newRow("beyond a double's digits") << 1e20 << 2 << QStringLiteral("1e+20");
}

void TestLabelText::decimalText() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(DecimalText(value, decimals), expected);
}

void TestLabelText::labelText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("expected");
    QTest::newRow("residue above") << -0.7000000000000001 << 0.1 << QStringLiteral("-0,7");
    QTest::newRow("residue below") << 0.0999999999999999 << 0.1 << QStringLiteral("0,1");
    QTest::newRow("residue of zero") << -1.38777878078145e-16 << 0.1 << QStringLiteral("0");
    QTest::newRow("negative zero") << -0.0 << 2.0 << QStringLiteral("0");
    QTest::newRow("whole") << -2.0 << 2.0 << QStringLiteral("-2");
    // The step's own decimals count, not just its size: with one decimal, 0.75 would read 0,8.
    QTest::newRow("quarters") << 0.75 << 0.25 << QStringLiteral("0,75");
    // Trailing zeros are dropped even though the step has a decimal, unlike DecimalText, which
    // keeps them.
    QTest::newRow("half step, whole label") << 2.0 << 0.5 << QStringLiteral("2");
    QTest::newRow("large whole") << 1234567.0 << 1.0 << QStringLiteral("1234567");
    QTest::newRow("fine step") << 0.0030000000000000001 << 0.001 << QStringLiteral("0,003");
    QTest::newRow("tiny step") << 3e-20 << 1e-20 << QStringLiteral("3e-20");
    QTest::newRow("residue in the second decimal of a tenth step")
        << 2.04 << 0.1 << QStringLiteral("2");
    // Nine digits before the comma leave six decimals, although the step alone would ask for nine.
    QTest::newRow("no more than 15 significant digits")
        << 123456789.123456789 << 1e-9 << QStringLiteral("123456789,123457");
    // Found by fuzz/fuzz_label_text.cpp, minimised. The first is the 11th t label for a typed step
    // of 0,1000305175281028: 16 digits, more than a label shows.
    QTest::newRow("residue of zero, step of 16 digits")
        << -1.3877787807814457e-16 << 0.1000305175281028 << QStringLiteral("0");
    // Taken at face value this step has 17 decimals, and the value rounded to that many would be
    // 6e-17 instead of 0.
    QTest::newRow("residue of zero, step 0,1 + 0,2 (17 digits)")
        << 5.551115123125783e-17 << 0.1 + 0.2 << QStringLiteral("0");
    // The value is 5e-17 of a step. The limit for a residue has to follow the step, since 3e-20
    // with this same step must keep its digits.
    QTest::newRow("residue of zero, tiny step") << 5e-37 << 1e-20 << QStringLiteral("0");
    // The last digit shown stands for 1e-20, the step itself: ten decimals after a leading 1e-10.
    QTest::newRow("tiny step, no decimal finer than it")
        << 1.2345678901234567e-10 << 1e-20 << QStringLiteral("1,2345678901e-10");
    QTest::newRow("smallest subnormal")
        << 4.9406564584124654e-324 << 4.9406564584124654e-324 << QStringLiteral("5e-324");
    QTest::newRow("minus infinity") << -HUGE_VAL << 2.0 << QStringLiteral("-inf");
}

void TestLabelText::labelText() {
    QFETCH(double, value);
    QFETCH(double, step);
    QFETCH(QString, expected);
    QCOMPARE(LabelText(value, step), expected);
}

// The labels a t axis from -1 by 0.1 prints, with the counter accumulated as the loop does it.
void TestLabelText::labelsOfAnAccumulatedTenthStep() {
    QStringList printed;
    // Adding 0.1 again and again yields values such as -0.7000000000000001, which must still print
    // as -0,7.
    CountedLoop(-1.0, 1.0, 0.1, [&](double t) { printed << LabelText(t, 0.1); });
    QStringList expected;
    // Gives 21 texts, from -1 to 1; the comparison takes the first 20, up to 0,9.
    for (int tenths = -10; tenths <= 10; ++tenths) {
        // One division of a whole number carries no accumulated error, so the default six digits
        // give the plain decimal.
        QString text = QString::number(tenths / 10.0);
        expected << text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    // The accumulated counter ends a little below 1 or above it; what matters is each text.
    QCOMPARE(printed.mid(0, 20), expected.mid(0, 20));
}

void TestLabelText::writtenNumbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("whole") << 12.0 << QStringLiteral("12");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    QTest::newRow("minus zero") << -0.0 << QStringLiteral("0");
    QTest::newRow("half") << 0.5 << QStringLiteral("0,5");
    // The sign is the minus character U+2212, not the hyphen that DecimalText and LabelText print.
    QTest::newRow("negative") << -2.25 << QStringLiteral("−2,25");
    QTest::newRow("residue") << 0.1 + 0.2 << QStringLiteral("0,3");
    QTest::newRow("a third") << 10.0 / 3 << QStringLiteral("3,33333");
    QTest::newRow("six digits rounded") << 2.0 / 3 << QStringLiteral("0,666667");
    // Six significant digits are kept and the seventh place is filled with a zero.
    QTest::newRow("large") << 1234567.0 << QStringLiteral("1234570");
    QTest::newRow("rounds up to a power") << 999999.5 << QStringLiteral("1000000");
    QTest::newRow("small") << 0.000123 << QStringLiteral("0,000123");
    QTest::newRow("tenth below 1") << -0.1 << QStringLiteral("−0,1");
    // The powers begin at 10^15 itself (what the displacement dialog offers for a line that long)
    // and below 10^-6.
    QTest::newRow("just below 10^15") << 9.99999e14 << QStringLiteral("999999000000000");
    QTest::newRow("10^15") << 1e15 << QStringLiteral("1·10¹⁵");
    // The rounded value chooses the form: six digits turn 9.999995e14 into 10^15, so it is written
    // as a power.
    QTest::newRow("rounds up to 10^15") << 9.999995e14 << QStringLiteral("1·10¹⁵");
    QTest::newRow("10^-6") << 1e-6 << QStringLiteral("0,000001");
    QTest::newRow("just below 10^-6") << 9.99999e-7 << QStringLiteral("9,99999·10⁻⁷");
    QTest::newRow("beyond 10^15") << 1.5e20 << QStringLiteral("1,5·10²⁰");
    QTest::newRow("below 10^-6") << -2.5e-7 << QStringLiteral("−2,5·10⁻⁷");
}

void TestLabelText::writtenNumbers() {
    QFETCH(double, value);
    QFETCH(QString, written);
    QCOMPARE(writtenNumber(value), written);
}

QTEST_GUILESS_MAIN(TestLabelText)
#include "tst_labeltext.moc"
