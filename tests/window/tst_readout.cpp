// The read-out under pic1 in the real window: its place, font and color, the decimals one pixel
// resolves, what it shows at the pointer and when it is empty, during a drawing too, and what a
// screen reader is told.
#include "support/shown_form1.h"
#include "window/graph/readout.h"

#include <memory>
#include <QAccessible>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QColor Blue(0x00, 0x00, 0xFF);
// A point of the window clear of every control.
constexpr QPoint Away(8, 8);

} // namespace

class TestReadOut : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void decimalsRule_data();
    void decimalsRule();
    void textOfAReading_data();
    void textOfAReading();
    void sitsUnderPic1InItsFontInBlue();
    void showsThePointerAndNothingWithoutAWindow_data();
    void showsThePointerAndNothingWithoutAWindow();
    void emptyOutsidePic1();
    void followsTheWindowDuringADrawing();
    void aScreenReaderReadsTheText();

private:
    // Moves the pointer to a logical point of pic1, or of the window, as the window system
    // would; QTest::mouseMove on a widget goes through the cursor, which on the offscreen
    // platform at device pixel ratio 2 moves half a logical pixel off.
    void moveToPic1(QPoint at) { moveTo(m_pic1->mapTo(m_form.get(), at)); }
    void moveTo(QPoint inWindow) { QTest::mouseMove(m_form->windowHandle(), inWindow); }
    void click(const QString& name) { m_form->button(name)->click(); }

    std::unique_ptr<ShownForm1> m_form;
    PictureBox* m_pic1 = nullptr;
    ReadOut* m_readOut = nullptr;
};

void TestReadOut::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_pic1 = m_form->pic1();
    m_readOut = m_form->findChild<ReadOut*>();
    QVERIFY(m_pic1 && m_readOut);
    // Qt drops a move to where the pointer already is, and the last test may have left it on a
    // point of pic1.
    moveTo(Away);
}

void TestReadOut::cleanup() {
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
}

void TestReadOut::decimalsRule_data() {
    QTest::addColumn<double>("worldPerPixel");
    QTest::addColumn<int>("decimals");
    QTest::newRow("0,018") << 0.018 << 2;
    QTest::newRow("1,6") << 1.6 << 0;
    QTest::newRow("t of axes 10 / 2: 11 over 610 pixels") << 11.0 / 610 << 2;
    QTest::newRow("v of axes 10 / 2: 11 over 552 pixels, upwards") << -11.0 / 552 << 2;
    QTest::newRow("t of axes 1000 / 100: 1001 over 610") << 1001.0 / 610 << 0;
    QTest::newRow("v of axes 100 / 10: 101 over 552") << -101.0 / 552 << 1;
    QTest::newRow("axes 10 at device pixel ratio 2: 11 over 1221") << 11.0 / 1221 << 3;
    QTest::newRow("exactly 0,1") << 0.1 << 1;
    QTest::newRow("just under 0,1") << 0.0999 << 2;
    QTest::newRow("exactly 1") << 1.0 << 0;
    QTest::newRow("0,01") << 0.01 << 2;
    QTest::newRow("1000") << 1000.0 << 0;
    QTest::newRow("finer than a double's digits") << 1e-20 << 15;
}

void TestReadOut::decimalsRule() {
    QFETCH(double, worldPerPixel);
    QFETCH(int, decimals);
    QCOMPARE(ReadOut::decimalsFor(worldPerPixel), decimals);
}

void TestReadOut::textOfAReading_data() {
    QTest::addColumn<QPointF>("world");
    QTest::addColumn<QSizeF>("worldPerPixel");
    QTest::addColumn<QString>("expected");
    QTest::newRow("axes 10 / 2") << QPointF(4.2499, 3.1) << QSizeF(11.0 / 610, -11.0 / 552)
                                 << u"t = 4,25 с   v = 3,10 м/с"_s;
    QTest::newRow("axes 1000 / 100: whole t, tenths of v")
        << QPointF(500.4, 49.96) << QSizeF(1001.0 / 610, -101.0 / 552)
        << u"t = 500 с   v = 50,0 м/с"_s;
    QTest::newRow("-0 and residue") << QPointF(-0.001, 0.30000000000000004) << QSizeF(0.018, -0.02)
                                    << u"t = 0,00 с   v = 0,30 м/с"_s;
    QTest::newRow("negative") << QPointF(-1, -0.5) << QSizeF(0.5, -0.05)
                              << u"t = -1,0 с   v = -0,50 м/с"_s;
}

void TestReadOut::textOfAReading() {
    QFETCH(QPointF, world);
    QFETCH(QSizeF, worldPerPixel);
    QFETCH(QString, expected);
    QCOMPARE(ReadOut::textFor(world, worldPerPixel), expected);
}

// In the strip between pic1 and the window's bottom edge, left-aligned with pic1, clear of the
// right part of the strip.
void TestReadOut::sitsUnderPic1InItsFontInBlue() {
    const QRect pic1 = m_pic1->geometry();
    const QRect label(m_readOut->mapTo(m_form.get(), QPoint(0, 0)), m_readOut->size());
    QVERIFY(m_readOut->isVisible());
    QCOMPARE(m_readOut->window(), m_form.get());
    QCOMPARE(label.left(), pic1.left());
    QCOMPARE(label.top(), pic1.bottom() + 1);
    QCOMPARE(label.bottom(), m_form->height() - 1);
    QVERIFY(label.right() <= pic1.left() + pic1.width() * 0.6);
    QVERIFY(m_readOut->alignment() & Qt::AlignLeft);
    QCOMPARE(m_readOut->font(), m_pic1->font());
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(m_readOut->palette().color(group, QPalette::WindowText), Blue);
    QVERIFY(!m_readOut->autoFillBackground());
    // The longest reading of a plausible drawing fits.
    const QString longest = ReadOut::textFor({-27306.99, -32767.99}, {0.01, 0.01});
    QVERIFY(m_readOut->fontMetrics().horizontalAdvance(longest) <= label.width());
}

// The pointer stands at pic1's top-left pixel while the buttons are clicked (so a new Scale must
// update the read-out without a move), then moves away and back.
void TestReadOut::showsThePointerAndNothingWithoutAWindow_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("expected");
    // A pixel of 200/610 or 200/552 world units, or half that at ratio 2: one decimal either way.
    const QStringList axes{u"199"_s, u"20"_s, u"199"_s, u"20"_s};
    const QString corner = u"t = -1,0 с   v = 199,0 м/с"_s;
    QTest::newRow("before the first drawing") << axes << QStringList() << QString();
    QTest::newRow("axes") << axes << QStringList{u"cmd1"_s} << corner;
    QTest::newRow("grid") << axes << QStringList{u"Command1"_s} << corner;
    QTest::newRow("cmd2 clears it") << axes << QStringList{u"cmd1"_s, u"cmd2"_s} << QString();
    QTest::newRow("cmd5 clears it") << axes << QStringList{u"cmd1"_s, u"cmd5"_s} << QString();
    QTest::newRow("a drawing after cmd2")
        << axes << QStringList{u"cmd1"_s, u"cmd2"_s, u"Command1"_s} << corner;
    QTest::newRow("zero width: tMax -1")
        << QStringList{u"-1"_s, u"1"_s, u"199"_s, u"20"_s} << QStringList{u"cmd1"_s} << QString();
    QTest::newRow("zero height: vMax -1")
        << QStringList{u"199"_s, u"20"_s, u"-1"_s, u"1"_s} << QStringList{u"cmd1"_s} << QString();
    QTest::newRow("other maxima") << QStringList{u"299"_s, u"20"_s, u"149"_s, u"20"_s}
                                  << QStringList{u"cmd1"_s} << u"t = -1,0 с   v = 149,0 м/с"_s;
}

void TestReadOut::showsThePointerAndNothingWithoutAWindow() {
    QFETCH(QStringList, texts);
    QFETCH(QStringList, clicks);
    QFETCH(QString, expected);
    m_form->type(texts);
    const QPoint corner(0, 0);
    moveToPic1(corner);
    for (const QString& name : clicks)
        click(name);
    QCOMPARE(m_readOut->text(), expected);
    moveToPic1(QPoint(100, 100));
    moveToPic1(corner);
    QCOMPARE(m_readOut->text(), expected);
}

void TestReadOut::emptyOutsidePic1() {
    m_form->type({u"199"_s, u"20"_s, u"199"_s, u"20"_s});
    click(u"cmd1"_s);
    const QRect pic1 = m_pic1->geometry();
    for (const QPoint outside : {pic1.topLeft() - QPoint(1, 0), pic1.bottomLeft() + QPoint(0, 1),
                                 pic1.bottomRight() + QPoint(1, 1), Away}) {
        moveToPic1(QPoint(5, 5));
        QVERIFY(!m_readOut->text().isEmpty());
        moveTo(outside);
        QCOMPARE(m_readOut->text(), QString());
    }
}

// A drawing reads in the window it set, and a drawing nested in it changes that window at once.
void TestReadOut::followsTheWindowDuringADrawing() {
    // A line of a million points in (-1, 199)-(999, -1); a v pixel takes one decimal.
    m_form->type({u"999"_s, u"100"_s, u"199"_s, u"20"_s, u"0"_s, u"0.005"_s});
    moveToPic1(QPoint(0, 0));
    QString duringLine;
    QString afterNestedAxes;
    QObject poster;
    QMetaObject::invokeMethod(
        &poster,
        [&] {
            duringLine = m_readOut->text();
            m_form->field(u"txt5"_s)->setText(u"299"_s);
            click(u"cmd1"_s);
            afterNestedAxes = m_readOut->text();
        },
        Qt::QueuedConnection);
    click(u"cmd3"_s);
    QVERIFY2(duringLine.endsWith(u"v = 199,0 м/с"_s), qPrintable(duringLine));
    QVERIFY2(afterNestedAxes.endsWith(u"v = 299,0 м/с"_s), qPrintable(afterNestedAxes));
    // The nested window holds for the rest of the line, and after it.
    QCOMPARE(m_readOut->text(), afterNestedAxes);
}

// A screen reader reads the label's text as its name (and QLabel announces each change of it);
// the description says what the numbers are.
void TestReadOut::aScreenReaderReadsTheText() {
    m_form->type({u"199"_s, u"20"_s, u"199"_s, u"20"_s});
    click(u"cmd1"_s);
    QAccessibleInterface* readOut = QAccessible::queryAccessibleInterface(m_readOut);
    QVERIFY(readOut);
    moveToPic1(QPoint(0, 0));
    QCOMPARE(readOut->text(QAccessible::Name), u"t = -1,0 с   v = 199,0 м/с"_s);
    QVERIFY(m_readOut->accessibleName().isEmpty());
    QVERIFY(!readOut->text(QAccessible::Description).isEmpty());
    moveTo(Away);
    QCOMPARE(readOut->text(QAccessible::Name), QString());
}

QTEST_MAIN(TestReadOut)
#include "tst_readout.moc"
