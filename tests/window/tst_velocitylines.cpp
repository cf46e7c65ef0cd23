// The record of the velocity lines on the picture through the window's own buttons: drawing,
// erasing with the same or other values, both clears, a refused drawing, and hiding.
#include "support/shown_form1.h"
#include "support/typicalfields.h"

#include <memory>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One step of a use: the v0 and a typed, then the button clicked.
struct Step {
    // Both values stay text as a user would type them, so a row can try a decimal comma or a
    // leading space.
    QString v0;
    QString a;
    QString button;
};
using Steps = QList<Step>;

// The record as "v0/a" of each line, oldest first.
QStringList recorded(const VelocityLines& lines) {
    QStringList texts;
    // Values come out with a decimal point however they were typed: "-0,5" is expected back as
    // "-0.5".
    for (const VelocityLine& line : lines.lines())
        texts << u"%1/%2"_s.arg(line.values.v0).arg(line.values.a);
    return texts;
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace that holds
// Steps.
Q_DECLARE_METATYPE(Steps)

class TestVelocityLines : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around every data row, so each row starts with a new form and
    // no lines left from the row before.
    void init();
    void cleanup() { m_form.reset(); }

    void keptInStepWithThePicture_data();
    void keptInStepWithThePicture();
    void refusedDrawingIsNotRecorded();
    void hiddenLinesStayConcealedUntilShown();

private:
    std::unique_ptr<ShownForm1> m_form;
};

void TestVelocityLines::init() {
    m_form = std::make_unique<ShownForm1>();
    // If the window is not exposed in time, init fails and the test function is not run for that
    // row.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Only the axes are filled in here; v0 and a are left to the tests.
    m_form->type({.tMax = u"10"_s, .tStep = u"2"_s, .vMax = u"10"_s, .vStep = u"2"_s});
}

void TestVelocityLines::keptInStepWithThePicture_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("expected");
    const Step plot2{u"2"_s, u"0.5"_s, u"cmd3"_s};
    const Step plot1{u"1"_s, u"-0,5"_s, u"cmd3"_s};
    QTest::newRow("one line") << Steps{plot2} << QStringList{u"2/0.5"_s};
    QTest::newRow("two lines, oldest first")
        << Steps{plot2, plot1} << QStringList{u"2/0.5"_s, u"1/-0.5"_s};
    // Drawing 2/0.5, 1/-0.5 and 2/0.5 again leaves two entries, not three: the repeated one moves
    // to the end.
    QTest::newRow("the same line again is drawn last")
        << Steps{plot2, plot1, plot2} << QStringList{u"1/-0.5"_s, u"2/0.5"_s};
    QTest::newRow("erased with the same values")
        << Steps{plot2, plot1, {u"2"_s, u"0.5"_s, u"cmd4"_s}} << QStringList{u"1/-0.5"_s};
    // Lines match by number, not by text: "2,0" and " .5" erase the line drawn from "2" and "0.5".
    QTest::newRow("the same values written otherwise")
        << Steps{plot2, {u"2,0"_s, u" .5"_s, u"cmd4"_s}} << QStringList{};
    QTest::newRow("erased with other values stays")
        << Steps{plot2, {u"2"_s, u"0.6"_s, u"cmd4"_s}} << QStringList{u"2/0.5"_s};
    QTest::newRow("the axes' clear")
        << Steps{plot2, plot1, {u"2"_s, u"0.5"_s, u"cmd2"_s}} << QStringList{};
    QTest::newRow("clear all") << Steps{plot2, {u"2"_s, u"0.5"_s, u"cmd5"_s}} << QStringList{};
    QTest::newRow("axes and grid leave it")
        << Steps{plot2, {u"2"_s, u"0.5"_s, u"cmd1"_s}, {u"2"_s, u"0.5"_s, u"Command1"_s}}
        << QStringList{u"2/0.5"_s};
}

void TestVelocityLines::keptInStepWithThePicture() {
    QFETCH(Steps, steps);
    QFETCH(QStringList, expected);
    // The fields are set before the click, since the button works with what they hold at that
    // moment.
    for (const Step& step : steps) {
        m_form->field(u"txt7"_s)->setText(step.v0);
        m_form->field(u"txt8"_s)->setText(step.a);
        m_form->click(step.button);
    }
    QCOMPARE(recorded(m_form->velocityLines()), expected);
    QVERIFY(m_form->failures.isEmpty());
}

// A t maximum beyond a double fails before the first point: no line is drawn.
void TestVelocityLines::refusedDrawingIsNotRecorded() {
    // The text is 1 followed by 400 zeros, while a double ends near 1.8e308.
    m_form->type({.tMax = u"1"_s + QString(400, u'0'),
                  .tStep = u"2"_s,
                  .vMax = u"10"_s,
                  .vStep = u"2"_s,
                  .v0 = u"2"_s,
                  .a = u"0.5"_s});
    m_form->click(u"cmd3"_s);
    QCOMPARE(m_form->failures.size(), 1);
    QVERIFY(m_form->velocityLines().isEmpty());
}

void TestVelocityLines::hiddenLinesStayConcealedUntilShown() {
    // The reference is taken once and must follow the form's live record, as the checks after each
    // later click read through it.
    const VelocityLines& lines = m_form->velocityLines();
    m_form->type(TypicalFields);
    m_form->click(u"cmd3"_s);
    m_form->click(u"Command2"_s);
    QVERIFY(lines.initialValuesHidden());
    m_form->field(u"txt8"_s)->setText(u"1"_s);
    m_form->click(u"cmd3"_s);
    QCOMPARE(lines.lines().size(), 2u);
    // The first line was drawn before hiding, so its own flag stays false, yet it is concealed
    // while the initial values are hidden. The second, drawn during hiding, carries the flag
    // itself.
    QVERIFY(!lines.lines()[0].hidden);
    QVERIFY(lines.lines()[1].hidden);
    QVERIFY(lines.isConcealed(lines.lines()[0]));

    // Showing reveals even the line drawn while hidden; hiding again conceals the first line once
    // more.
    m_form->click(u"Command3"_s);
    QVERIFY(!lines.initialValuesHidden());
    QVERIFY(!lines.isConcealed(lines.lines()[1]));
    m_form->click(u"Command2"_s);
    QVERIFY(lines.isConcealed(lines.lines()[0]));
}

QTEST_MAIN(TestVelocityLines)
#include "tst_velocitylines.moc"
