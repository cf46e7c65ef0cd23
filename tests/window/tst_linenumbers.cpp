// The lines' numbers in the real window: none for one line, «1», «2», «3» beside the ends of two
// and three crossing lines, clear of every line, label and other number, renumbered when a line
// goes, carried by a copy, and placed on a page's pixels as on the screen's.
#include "support/shown_form1.h"
#include "window/graph/linenumbers.h"
#include "window/graph/nearestline.h"

#include <memory>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Line {
    QString v0;
    QString a;
};

// What the numbers may cover: the background and the grid.
bool coversNothingDrawn(const QImage& picture, const QRect& box) {
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (pixel != White.toRgb() && pixel != GridColor.toRgb())
                return false;
        }
    return true;
}

// The pixels whose centres lie in the box.
QRect pixelsIn(const QRectF& box) {
    return QRect(QPoint(int(std::ceil(box.left() - 0.5)), int(std::ceil(box.top() - 0.5))),
                 QPoint(int(std::floor(box.right() - 0.5)), int(std::floor(box.bottom() - 0.5))));
}

double distance(const QRectF& box, QPointF point) {
    const double dx = std::max({box.left() - point.x(), 0.0, point.x() - box.right()});
    const double dy = std::max({box.top() - point.y(), 0.0, point.y() - box.bottom()});
    return std::hypot(dx, dy);
}

} // namespace

Q_DECLARE_METATYPE(QList<Line>)

class TestLineNumbers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void besideEachEndCoveringNothing_data();
    void besideEachEndCoveringNothing();
    void oneLineHasNone();
    void renumberedWhenALineGoes();
    void onAPageAsOnTheScreen();

private:
    void draw(const QList<Line>& lines);
    const LineNumbers& layer() const { return *m_form->findChild<LineNumbers*>(); }
    std::vector<LineNumbers::Number> numbers() const {
        PictureBox& pic1 = *m_form->pic1();
        return layer().numbers(pic1.snapshot(), pic1.mapping());
    }

    std::unique_ptr<ShownForm1> m_form;
};

void TestLineNumbers::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->type({.tMax = u"10"_s, .tStep = u"2"_s, .vMax = u"10"_s, .vStep = u"2"_s});
    m_form->click(u"cmd1"_s);
    m_form->click(u"Command1"_s);
}

void TestLineNumbers::cleanup() {
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
}

void TestLineNumbers::draw(const QList<Line>& lines) {
    for (const Line& line : lines) {
        m_form->field(u"txt7"_s)->setText(line.v0);
        m_form->field(u"txt8"_s)->setText(line.a);
        m_form->click(u"cmd3"_s);
    }
}

void TestLineNumbers::besideEachEndCoveringNothing_data() {
    QTest::addColumn<QList<Line>>("lines");
    QTest::newRow("two crossing") << QList<Line>{{u"2"_s, u"0.5"_s}, {u"8"_s, u"-0.5"_s}};
    // The third ends in the top right corner, where no room lies beside its end.
    QTest::newRow("three crossing")
        << QList<Line>{{u"2"_s, u"0.5"_s}, {u"8"_s, u"-0.5"_s}, {u"0"_s, u"1"_s}};
    // Ends one pixel row apart at t = 10: the second number has to move along its line.
    QTest::newRow("two ending together") << QList<Line>{{u"3"_s, u"0.4"_s}, {u"5"_s, u"0.2"_s}};
    // Both leave the picture through its top; the numbers stand by where they leave it.
    QTest::newRow("two leaving the picture") << QList<Line>{{u"0"_s, u"3"_s}, {u"10"_s, u"-3"_s}};
}

void TestLineNumbers::besideEachEndCoveringNothing() {
    QFETCH(QList<Line>, lines);
    draw(lines);
    PictureBox& pic1 = *m_form->pic1();
    const QImage picture = pic1.snapshot();
    const QImage composed = pic1.composedSnapshot();
    const std::vector<LineNumbers::Number> placed = numbers();
    const auto& record = m_form->velocityLines().lines();
    QCOMPARE(placed.size(), record.size());
    const QRect area(QPoint(0, 0), pic1.areaSize());
    const double ratio = pic1.devicePixelRatioF();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const LineNumbers::Number& number = placed[i];
        const QString which = u"number %1 at %2,%3 %4x%5"_s.arg(number.text)
                                  .arg(number.box.x())
                                  .arg(number.box.y())
                                  .arg(number.box.width())
                                  .arg(number.box.height());
        QCOMPARE(number.text, QString::number(i + 1));
        const QRect box = pixelsIn(number.box);
        QVERIFY2(area.contains(box), qPrintable(which));
        QVERIFY2(coversNothingDrawn(picture, box), qPrintable(which));
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY2(!placed[j].box.intersects(number.box), qPrintable(which));
        // Near the end of its line's visible part: within a few of its own heights.
        const VelocityLineValues& line = record[i].values;
        const std::optional<VisibleSpan> span = VisiblePart(line, pic1.areaSize());
        QVERIFY(span);
        const QPointF end =
            LineMapping(line, pic1.areaSize()).pixel(span->to, line.velocityAt(span->to));
        QVERIFY2(distance(number.box, end) <= 3 * number.box.height(), qPrintable(which));
        // Painted there in the labels' blue, not pixels of pic1.
        bool painted = false;
        for (int y = box.top(); y <= box.bottom() && !painted; ++y)
            for (int x = box.left(); x <= box.right() && !painted; ++x)
                painted = qBlue(composed.pixel(x, y)) > 128 && qRed(composed.pixel(x, y)) < 128 &&
                          qGreen(composed.pixel(x, y)) < 128;
        QVERIFY2(painted, qPrintable(which));
        // In the labels' size: as tall as a line of the area's font.
        QVERIFY2(std::abs(number.box.height() - pic1.fontMetrics().height() * ratio) <= ratio,
                 qPrintable(which));
    }
}

// A picture with one line is the picture alone.
void TestLineNumbers::oneLineHasNone() {
    draw({{u"2"_s, u"0.5"_s}});
    PictureBox& pic1 = *m_form->pic1();
    QVERIFY(numbers().empty());
    QCOMPARE(pic1.composedSnapshot(), pic1.snapshot());
}

// Erasing the first of three lines leaves «1» and «2»; erasing another leaves none.
void TestLineNumbers::renumberedWhenALineGoes() {
    draw({{u"2"_s, u"0.5"_s}, {u"8"_s, u"-0.5"_s}, {u"0"_s, u"1"_s}});
    QCOMPARE(numbers().size(), 3u);
    m_form->field(u"txt7"_s)->setText(u"2"_s);
    m_form->field(u"txt8"_s)->setText(u"0.5"_s);
    m_form->click(u"cmd4"_s);
    const std::vector<LineNumbers::Number> two = numbers();
    QCOMPARE(two.size(), 2u);
    QCOMPARE(two[0].text, u"1"_s);
    QCOMPARE(two[1].text, u"2"_s);
    m_form->field(u"txt7"_s)->setText(u"0"_s);
    m_form->field(u"txt8"_s)->setText(u"1"_s);
    m_form->click(u"cmd4"_s);
    QVERIFY(numbers().empty());
    m_form->click(u"cmd2"_s);
    QVERIFY(numbers().empty());
}

// On a page of three times the area's pixels, through the page's own mapping of the window, the
// numbers stand where the screen has them, three times as far out, and in the same order.
void TestLineNumbers::onAPageAsOnTheScreen() {
    draw({{u"2"_s, u"0.5"_s}, {u"8"_s, u"-0.5"_s}});
    PictureBox& pic1 = *m_form->pic1();
    const QImage screen = pic1.snapshot();
    QImage page = screen.scaled(screen.size() * 3);
    page.setDevicePixelRatio(screen.devicePixelRatio());
    page.setDotsPerMeterX(screen.dotsPerMeterX() * 3);
    page.setDotsPerMeterY(screen.dotsPerMeterY() * 3);
    const WorldMapping& area = pic1.mapping();
    const QSize size = pic1.areaSize();
    // The page's pixel centres: the area's edges stretched threefold.
    const WorldMapping onPage(area.worldX(-1.0 / 3), area.worldY(-1.0 / 3),
                              area.worldX(size.width() - 1 + 1.0 / 3),
                              area.worldY(size.height() - 1 + 1.0 / 3), page.size());
    const std::vector<LineNumbers::Number> onScreen = numbers();
    const std::vector<LineNumbers::Number> printed = layer().numbers(page, onPage);
    QCOMPARE(printed.size(), onScreen.size());
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const QPointF expected =
            (onScreen[i].box.center() + QPointF(0.5, 0.5)) * 3 - QPointF(0.5, 0.5);
        QVERIFY2((printed[i].box.center() - expected).manhattanLength() < 3 * 4,
                 qPrintable(u"%1,%2 for %3,%4"_s.arg(printed[i].box.center().x())
                                .arg(printed[i].box.center().y())
                                .arg(expected.x())
                                .arg(expected.y())));
        QVERIFY(std::abs(printed[i].box.height() - 3 * onScreen[i].box.height()) < 3);
    }
}

QTEST_MAIN(TestLineNumbers)
#include "tst_linenumbers.moc"
