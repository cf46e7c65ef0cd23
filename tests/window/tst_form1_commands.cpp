// Every button of the real window clicked: its operation's effect on pic1 and the fields, and
// clicks that arrive while a long line is being drawn.
#include "plotting/operations.h"
#include "runtime/events.h"
#include "runtime/worldmapping.h"
#include "support/pixels.h"
#include "support/shown_form1.h"
#include "support/typicalfields.h"

#include <functional>
#include <memory>
#include <optional>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr char NotNested[] = "the posted click did not run during the drawing";

} // namespace

Q_DECLARE_METATYPE(Color)

// Failure messages name the color as the layout writes it.
char* toString(const Color& color) {
    return QTest::toString(u"0x%1"_s.arg(color.value, 6, 16, QLatin1Char('0')));
}

class TestForm1Commands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void drawingButtons_data();
    void drawingButtons();
    void clearing_data();
    void clearing();
    void hideTwiceShowAndPlotFromHiddenValues();
    void exitButtonAndCloseBoxEnd();

    void nestedClickRunsAtOnceAndTheLineKeepsItsValues();
    void nestedScaleHoldsForTheRestOfTheLine();
    void exitDuringALineEndsAtOnce();

private:
    TextBox* field(const QString& name) const { return m_form->field(name); }
    QPushButton* button(const QString& name) const { return m_form->button(name); }
    void type(const FieldTexts& texts) { m_form->type(texts); }
    void click(const QString& name) { m_form->click(name); }
    QPoint pixelIn(double tMax, double vMax, double t, double v) const {
        return ShownForm1::pixelIn(tMax, vMax, t, v, m_pic1->areaSize());
    }
    Color colorAt(QPoint pixel) const { return Color::fromRgb(m_pic1->snapshot().pixel(pixel)); }
    bool areaIsWhite() const;
    void verifyShows(const QString& name, Color text, Color background) const;
    bool plotLongLineWith(const std::function<void()>& nested) {
        return m_form->plotLongLineWith(nested);
    }

    std::unique_ptr<ShownForm1> m_form;
    PictureBox* m_pic1 = nullptr;
    int m_ends = 0;
    // What a test wants to look at when End is called.
    std::function<void()> m_onEnd;
};

void TestForm1Commands::initTestCase() {
    // Never the real End: it would end the test process without a word, closeEvent included.
    setEndHandler([this] {
        ++m_ends;
        if (m_onEnd)
            m_onEnd();
    });
}

void TestForm1Commands::init() {
    m_ends = 0;
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_pic1 = m_form->pic1();
    QVERIFY(m_pic1);
}

void TestForm1Commands::cleanup() {
    m_onEnd = nullptr;
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
    QCOMPARE(m_ends, 0);
}

bool TestForm1Commands::areaIsWhite() const {
    return isFilledWith(m_pic1->snapshot(), White);
}

void TestForm1Commands::verifyShows(const QString& name, Color text, Color background) const {
    const TextBox* box = field(name);
    QCOMPARE(box->foreColor(), text);
    QCOMPARE(box->backColor(), background);
    QCOMPARE(box->palette().color(QPalette::Text), text.toQColor());
    QCOMPARE(box->palette().color(QPalette::Base), background.toQColor());
}

// With 10, 2, 10, 2, 2, 0.5 typed in: after the buttons of `before`, clicking `button` turns the
// pixel of world point `changed` from `from` to `to` and leaves the pixel of `kept` as it was.
void TestForm1Commands::drawingButtons_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPointF>("changed");
    QTest::addColumn<Color>("from");
    QTest::addColumn<Color>("to");
    QTest::addColumn<QPointF>("kept");

    // (4, 4) lies on the line v = 2 + 0.5·t, (3, 0.5) on the grid line t = 3, (5.5, 0) on the t
    // axis, away from its labels and from the line.
    QTest::newRow("cmd1 axes, the grid kept")
        << QStringList{u"Command1"_s} << u"cmd1"_s << QPointF(5.5, 0) << White << Cyan
        << QPointF(3, 0.5);
    QTest::newRow("Command1 grid, none on the axes")
        << QStringList{u"cmd1"_s} << u"Command1"_s << QPointF(3, 0.5) << White << Grey
        << QPointF(5.5, 0);
    QTest::newRow("cmd3 line") << QStringList{u"cmd1"_s} << u"cmd3"_s << QPointF(4, 4) << White
                               << Red << QPointF(5.5, 0);
    QTest::newRow("cmd4 erases the line only") << QStringList{u"cmd1"_s, u"cmd3"_s} << u"cmd4"_s
                                               << QPointF(4, 4) << Red << White << QPointF(5.5, 0);
    QTest::newRow("cmd2 clears the axes too") << QStringList{u"cmd1"_s, u"Command1"_s} << u"cmd2"_s
                                              << QPointF(5.5, 0) << Cyan << White << QPointF();
}

void TestForm1Commands::drawingButtons() {
    QFETCH(QStringList, before);
    QFETCH(QString, button);
    QFETCH(QPointF, changed);
    QFETCH(Color, from);
    QFETCH(Color, to);
    QFETCH(QPointF, kept);

    type(TypicalFields);
    for (const QString& name : before)
        click(name);
    const QPoint changedPixel = pixelIn(10, 10, changed.x(), changed.y());
    const QPoint keptPixel = pixelIn(10, 10, kept.x(), kept.y());
    QCOMPARE(colorAt(changedPixel), from);
    const Color keptColor = colorAt(keptPixel);

    click(button);
    QCOMPARE(colorAt(changedPixel), to);
    if (!kept.isNull())
        QCOMPARE(colorAt(keptPixel), keptColor);
}

void TestForm1Commands::clearing_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("emptiesFields");
    QTest::newRow("cmd2 clear plot") << u"cmd2"_s << false;
    QTest::newRow("cmd5 clear all") << u"cmd5"_s << true;
}

// With the initial values hidden: both leave the colors alone and pic1 white.
void TestForm1Commands::clearing() {
    QFETCH(QString, button);
    QFETCH(bool, emptiesFields);

    const FieldTexts texts = TypicalFields;
    type(texts);
    click(u"cmd1"_s);
    click(u"Command1"_s);
    click(u"Command2"_s);
    click(u"cmd3"_s);
    QVERIFY(!areaIsWhite());

    click(button);
    QVERIFY(areaIsWhite());
    const FieldTexts shown = m_form->fieldTexts();
    for (const Field& field : Fields)
        QCOMPARE(shown.*field.text, emptiesFields ? QString() : texts.*field.text);
    verifyShows(u"txt2"_s, Black, White);
    verifyShows(u"txt7"_s, Silver, Silver);
    verifyShows(u"txt8"_s, Silver, Silver);
}

void TestForm1Commands::hideTwiceShowAndPlotFromHiddenValues() {
    type(TypicalFields);
    verifyShows(u"txt7"_s, Black, White);
    click(u"Command2"_s);
    click(u"Command2"_s);
    verifyShows(u"txt7"_s, Silver, Silver);
    verifyShows(u"txt8"_s, Silver, Silver);
    verifyShows(u"txt6"_s, Black, White);

    click(u"cmd3"_s);
    QCOMPARE(colorAt(pixelIn(10, 10, 0, 2)), Red);
    QCOMPARE(colorAt(pixelIn(10, 10, 4, 4)), Red);
    QCOMPARE(colorAt(pixelIn(10, 10, 9, 6.5)), Red);

    click(u"Command3"_s);
    verifyShows(u"txt7"_s, Black, White);
    verifyShows(u"txt8"_s, Black, White);
    QCOMPARE(field(u"txt8"_s)->text(), u"0.5"_s);
}

void TestForm1Commands::exitButtonAndCloseBoxEnd() {
    click(u"cmdExit"_s);
    QCOMPARE(m_ends, 1);
    QVERIFY(m_form->isVisible());

    m_form->close();
    QCOMPARE(m_ends, 2);
    m_ends = 0;
}

void TestForm1Commands::nestedClickRunsAtOnceAndTheLineKeepsItsValues() {
    const QPoint start = pixelIn(1000, 10, 0, 0);
    const QPoint end = pixelIn(1000, 10, 999, 4.995);
    const QPoint endWithNewA = pixelIn(1000, 10, 999, 9.99);
    bool lineUnfinished = false;

    const auto hideAndChangeA = [&] {
        field(u"txt8"_s)->setText(u"0.01"_s);
        click(u"Command2"_s);
        verifyShows(u"txt8"_s, Silver, Silver);
        lineUnfinished = colorAt(start) == Red && colorAt(end) == White;
    };
    QVERIFY2(plotLongLineWith(hideAndChangeA), NotNested);

    QVERIFY2(lineUnfinished, "the nested click did not run in the middle of the line");
    QCOMPARE(colorAt(end), Red);
    QCOMPARE(colorAt(endWithNewA), White);
    verifyShows(u"txt7"_s, Silver, Silver);
}

// The world window is not the drawing's own: after a nested DrawAxes sets (-1, 20)-(4000, -1),
// the rest of the line lands in that window, while its first point stays where the old one put it
// (the new v axis runs left of that point, so it cannot cover it).
void TestForm1Commands::nestedScaleHoldsForTheRestOfTheLine() {
    const QPoint startInOld = pixelIn(1000, 10, 0, 0);
    const QPoint endInOld = pixelIn(1000, 10, 999, 4.995);
    const QPoint endInNew = pixelIn(4000, 20, 999, 4.995);
    bool lineUnfinished = false;

    const auto drawWiderAxes = [&] {
        type({.tMax = u"4000"_s, .tStep = u"1000"_s, .vMax = u"20"_s, .vStep = u"5"_s});
        click(u"cmd1"_s);
        lineUnfinished = colorAt(endInNew) != Red;
        QCOMPARE(colorAt(pixelIn(4000, 20, 1500, 0)), Cyan);
    };
    QVERIFY2(plotLongLineWith(drawWiderAxes), NotNested);

    QVERIFY(lineUnfinished);
    QCOMPARE(colorAt(startInOld), Red);
    QCOMPARE(colorAt(endInNew), Red);
    QCOMPARE(colorAt(endInOld), White);
}

void TestForm1Commands::exitDuringALineEndsAtOnce() {
    const QPoint end = pixelIn(1000, 10, 999, 4.995);
    bool lineUnfinishedAtEnd = false;
    m_onEnd = [&] { lineUnfinishedAtEnd = colorAt(end) == White; };
    QVERIFY2(plotLongLineWith([&] { click(u"cmdExit"_s); }), NotNested);

    QCOMPARE(m_ends, 1);
    QVERIFY(lineUnfinishedAtEnd);
    m_ends = 0;
}

QTEST_MAIN(TestForm1Commands)
#include "tst_form1_commands.moc"
