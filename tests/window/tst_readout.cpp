// The read-out under pic1 in the real window: its place, font and color, the decimals one pixel
// resolves, what it shows at the pointer and when it is empty, during a drawing too, and what a
// screen reader is told.
#include "plotting/labeltext.h"
#include "support/shown_form1.h"
#include "window/graph/readout/readout.h"

#include <memory>
#include <QAccessible>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QColor Blue(0x00, 0x00, 0xFF);
// A point of the window clear of every control.
constexpr QPoint Away(8, 8);

} // namespace

Q_DECLARE_METATYPE(FieldTexts)

class TestReadOut : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sitsUnderPic1InItsFontInBlue();
    void showsThePointerAndNothingWithoutAWindow_data();
    void showsThePointerAndNothingWithoutAWindow();
    void emptyOutsidePic1();
    void emptyWhereTheWindowEndsBeyondTheDoubles_data();
    void emptyWhereTheWindowEndsBeyondTheDoubles();
    void followsTheWindowDuringADrawing();
    void aScreenReaderReadsTheText();
    void partsKeepTheirPlaces();
    void showsTheValueOfALineNearby();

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
    const QString longest = readOutParts({-27306.99, 2, -32767.99, 2, std::nullopt}).joined();
    QVERIFY(m_readOut->fontMetrics().horizontalAdvance(longest) <= label.width());
}

// The pointer stands at pic1's top-left pixel while the buttons are clicked (so a new Scale must
// update the read-out without a move), then moves away and back.
void TestReadOut::showsThePointerAndNothingWithoutAWindow_data() {
    QTest::addColumn<FieldTexts>("texts");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("expected");
    // A pixel of 200/610 or 200/552 world units, or half that at ratio 2: one decimal either way.
    const FieldTexts axes{.tMax = u"199"_s, .tStep = u"20"_s, .vMax = u"199"_s, .vStep = u"20"_s};
    const QString corner = u"t = -1,0 с   v = 199,0 м/с"_s;
    QTest::newRow("before the first drawing") << axes << QStringList() << QString();
    QTest::newRow("axes") << axes << QStringList{u"cmd1"_s} << corner;
    QTest::newRow("grid") << axes << QStringList{u"Command1"_s} << corner;
    QTest::newRow("cmd2 clears it") << axes << QStringList{u"cmd1"_s, u"cmd2"_s} << QString();
    QTest::newRow("cmd5 clears it") << axes << QStringList{u"cmd1"_s, u"cmd5"_s} << QString();
    QTest::newRow("a drawing after cmd2")
        << axes << QStringList{u"cmd1"_s, u"cmd2"_s, u"Command1"_s} << corner;
    QTest::newRow("zero width: tMax -1")
        << FieldTexts{.tMax = u"-1"_s, .tStep = u"1"_s, .vMax = u"199"_s, .vStep = u"20"_s}
        << QStringList{u"cmd1"_s} << QString();
    QTest::newRow("zero height: vMax -1")
        << FieldTexts{.tMax = u"199"_s, .tStep = u"20"_s, .vMax = u"-1"_s, .vStep = u"1"_s}
        << QStringList{u"cmd1"_s} << QString();
    QTest::newRow("other maxima") << FieldTexts{.tMax = u"299"_s,
                                                .tStep = u"20"_s,
                                                .vMax = u"149"_s,
                                                .vStep = u"20"_s}
                                  << QStringList{u"cmd1"_s} << u"t = -1,0 с   v = 149,0 м/с"_s;
}

void TestReadOut::showsThePointerAndNothingWithoutAWindow() {
    QFETCH(FieldTexts, texts);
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
    m_form->type({.tMax = u"199"_s, .tStep = u"20"_s, .vMax = u"199"_s, .vStep = u"20"_s});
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

// A maximum just below the largest double puts the world beyond the area's last pixel past the
// doubles: a place there has no reach to round in, so nothing is read anywhere, as before a
// window is set.
void TestReadOut::emptyWhereTheWindowEndsBeyondTheDoubles_data() {
    QTest::addColumn<double>("tMax");
    QTest::addColumn<double>("vMax");
    QTest::newRow("t") << 1.797e308 << 199.0;
    QTest::newRow("v") << 199.0 << 1.797e308;
    QTest::newRow("t below") << -1.797e308 << 199.0;
}

void TestReadOut::emptyWhereTheWindowEndsBeyondTheDoubles() {
    QFETCH(double, tMax);
    QFETCH(double, vMax);
    const QPoint last(m_pic1->width() - 1, m_pic1->height() - 1);
    for (const QPoint at : {QPoint(0, 0), last, QPoint(100, 100)}) {
        m_pic1->Scale(AxisMin, 199, 199, AxisMin);
        moveToPic1(at);
        QVERIFY(!m_readOut->text().isEmpty());
        m_pic1->Scale(AxisMin, vMax, tMax, AxisMin);
        QCOMPARE(m_readOut->text(), QString());
        moveToPic1(at + QPoint(at.x() ? -1 : 1, 0));
        QCOMPARE(m_readOut->text(), QString());
    }
}

// A drawing reads in the window it set, and a drawing nested in it changes that window at once.
void TestReadOut::followsTheWindowDuringADrawing() {
    // A line of a million points in (-1, 199)-(999, -1); a v pixel takes one decimal.
    m_form->type({.tMax = u"999"_s,
                  .tStep = u"100"_s,
                  .vMax = u"199"_s,
                  .vStep = u"20"_s,
                  .v0 = u"0"_s,
                  .a = u"0.005"_s});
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
    m_form->type({.tMax = u"199"_s, .tStep = u"20"_s, .vMax = u"199"_s, .vStep = u"20"_s});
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

// From t = -1 to t = 199 the t number grows by two digits and loses its sign; the v part is
// painted at the same place all the same.
void TestReadOut::partsKeepTheirPlaces() {
    m_form->type({.tMax = u"199"_s, .tStep = u"20"_s, .vMax = u"199"_s, .vStep = u"20"_s});
    click(u"cmd1"_s);
    const auto vPart = [this] {
        const QImage shown = m_readOut->grab().toImage();
        const int place = m_readOut->partPlaces()[1];
        const int width = m_readOut->fontMetrics().horizontalAdvance(u"v = "_s);
        const qreal ratio = shown.devicePixelRatio();
        return shown.copy(
            QRect(QPoint(int(place * ratio), 0), QSize(int(width * ratio), shown.height())));
    };
    moveToPic1(QPoint(0, 0));
    QVERIFY(m_readOut->text().startsWith(u"t = -1,0 с"_s));
    const QImage atTheLeft = vPart();
    const std::array<int, 3> places = m_readOut->partPlaces();
    // Short of the last column, which the offscreen pointer misses at ratio 2.
    moveToPic1(QPoint(m_pic1->width() - 2, 0));
    QVERIFY2(m_readOut->text().startsWith(u"t = 19"_s), qPrintable(m_readOut->text()));
    QCOMPARE(m_readOut->partPlaces(), places);
    QCOMPARE(vPart(), atTheLeft);
    // Wider than the widest t text, so the parts never overlap.
    QVERIFY(places[1] > m_readOut->fontMetrics().horizontalAdvance(u"t = -1,0 с"_s));
}

// Drawn, the line under the pointer adds its own value; hidden, only that it is there, at once.
void TestReadOut::showsTheValueOfALineNearby() {
    m_form->type({.tMax = u"10"_s,
                  .tStep = u"2"_s,
                  .vMax = u"10"_s,
                  .vStep = u"2"_s,
                  .v0 = u"2"_s,
                  .a = u"0,5"_s});
    click(u"cmd1"_s);
    click(u"cmd3"_s);
    const qreal ratio = m_pic1->devicePixelRatioF();
    const QPoint onLine = *m_pic1->pixelOf(4, 4);
    // Two logical pixels above the line.
    moveToPic1(QPoint(int(onLine.x() / ratio), int(onLine.y() / ratio) - 2));
    // The offscreen pointer lands half a logical pixel off at ratio 2: the value is the line's
    // at the t read wherever it landed.
    const double t = m_readOut->parts().t.mid(4).chopped(2).replace(u',', u'.').toDouble();
    const QString on = u"на линии v = %1 м/с"_s.arg(DecimalText(2 + 0.5 * t, ratio == 1 ? 2 : 3));
    QVERIFY(ratio == 2 || t == 4);
    QVERIFY2(m_readOut->text().endsWith(u"   "_s + on), qPrintable(m_readOut->text()));
    QCOMPARE(m_readOut->parts().onLine, on);
    // Hidden, the line is there and nothing more is said of it.
    click(u"Command2"_s);
    QVERIFY2(m_readOut->text().endsWith(u"м/с   на линии"_s), qPrintable(m_readOut->text()));
    click(u"Command3"_s);
    QVERIFY(m_readOut->text().endsWith(on));
    moveToPic1(QPoint(int(onLine.x() / ratio), int(onLine.y() / ratio) - 6));
    QVERIFY2(!m_readOut->text().contains(u"на линии"_s), qPrintable(m_readOut->text()));
}

QTEST_MAIN(TestReadOut)
#include "tst_readout.moc"
