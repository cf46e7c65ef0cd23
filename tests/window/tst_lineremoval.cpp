// «Убрать эту линию» leaves the picture as it would be had the line never been drawn: the grid,
// the axes, their labels and the other line come back where it crossed them.
#include "support/pixels.h"
#include "support/shown_form1.h"
#include "window/graph/lineremoval.h"
#include "window/picture/picturemenu.h"

#include <memory>
#include <QAction>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const FieldTexts Axes{u"10"_s, u"2"_s, u"10"_s, u"2"_s};
// Crosses the axes near the origin, the grid, and the kept line at t = 4.
const FieldTexts Crossing{u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"0"_s, u"1.5"_s};
const FieldTexts Kept{u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"8"_s, u"-0.5"_s};

} // namespace

class TestLineRemoval : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_form.reset(); }

    void lineComesOffAsThoughNeverDrawn_data();
    void lineComesOffAsThoughNeverDrawn();
    void theLineUnderThePointer();
    void whatRanNestedInItStays();

private:
    void drawWith(ShownForm1& form, const FieldTexts& fields, const QString& button) {
        form.type(fields);
        form.click(button);
    }
    // Opens pic1's menu with the mouse over the world point (t, v) and chooses the item.
    void removeAt(double t, double v);

    std::unique_ptr<ShownForm1> m_form;
};

void TestLineRemoval::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestLineRemoval::removeAt(double t, double v) {
    PictureBox* pic1 = m_form->pic1();
    const QPoint pixel = ShownForm1::pixelIn(10, 10, t, v, pic1->areaSize());
    const QPoint logical = (QPointF(pixel) / pic1->devicePixelRatioF()).toPoint();
    QContextMenuEvent event(QContextMenuEvent::Mouse, logical, pic1->mapToGlobal(logical));
    QApplication::sendEvent(pic1, &event);
    QMenu& menu = m_form->findChild<PictureMenu*>()->menu();
    QTRY_VERIFY(menu.isVisible());
    QAction& item = m_form->findChild<LineRemoval*>()->action();
    QVERIFY(item.isEnabled());
    menu.close();
    item.trigger();
}

void TestLineRemoval::lineComesOffAsThoughNeverDrawn_data() {
    QTest::addColumn<bool>("erasedToo");
    QTest::addColumn<bool>("drawnTwice");
    QTest::newRow("drawn once") << false << false;
    QTest::newRow("drawn twice") << false << true;
    // The erasing cut the grid, the axes and the kept line; it goes too.
    QTest::newRow("drawn, erased and drawn again") << true << true;
}

void TestLineRemoval::lineComesOffAsThoughNeverDrawn() {
    QFETCH(bool, erasedToo);
    QFETCH(bool, drawnTwice);
    drawWith(*m_form, Axes, u"cmd1"_s);
    m_form->click(u"Command1"_s);
    drawWith(*m_form, Crossing, u"cmd3"_s);
    drawWith(*m_form, Kept, u"cmd3"_s);
    if (erasedToo)
        drawWith(*m_form, Crossing, u"cmd4"_s);
    if (drawnTwice)
        drawWith(*m_form, Crossing, u"cmd3"_s);
    const QImage drawn = m_form->pic1()->snapshot();

    ShownForm1 without;
    QVERIFY(QTest::qWaitForWindowExposed(&without));
    drawWith(without, Axes, u"cmd1"_s);
    without.click(u"Command1"_s);
    drawWith(without, Kept, u"cmd3"_s);
    const QImage expected = without.pic1()->snapshot();
    QVERIFY(drawn != expected);

    // Well off the kept line, nearest the crossing one.
    removeAt(6, 8.5);
    QVERIFY(m_form->pic1()->snapshot() == expected);
    QCOMPARE(m_form->velocityLines().lines().size(), std::size_t(1));
    m_form->undoAction().trigger();
    QVERIFY(m_form->pic1()->snapshot() == drawn);
}

// The item takes the line nearest the pointer, whichever was drawn last.
void TestLineRemoval::theLineUnderThePointer() {
    drawWith(*m_form, Axes, u"cmd1"_s);
    drawWith(*m_form, Crossing, u"cmd3"_s);
    drawWith(*m_form, Kept, u"cmd3"_s);
    removeAt(1, 7.5);
    QCOMPARE(m_form->velocityLines().lines().size(), std::size_t(1));
    QCOMPARE(m_form->velocityLines().last()->values.a, 1.5);
}

// The grid clicked while the line was drawn stays, drawn where the line began.
void TestLineRemoval::whatRanNestedInItStays() {
    FieldTexts grid;
    QVERIFY(m_form->plotLongLineWith([&] {
        grid = m_form->fieldTexts();
        m_form->click(u"Command1"_s);
    }));
    ShownForm1 without;
    QVERIFY(QTest::qWaitForWindowExposed(&without));
    drawWith(without, grid, u"Command1"_s);
    m_form->removeLine(m_form->velocityLines().last()->values);
    QVERIFY(m_form->velocityLines().isEmpty());
    QVERIFY(m_form->pic1()->snapshot() == without.pic1()->snapshot());
}

QTEST_MAIN(TestLineRemoval)
#include "tst_lineremoval.moc"
