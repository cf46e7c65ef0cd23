// «Показ на экране» on two offscreen screens, at one device pixel ratio or at two: on the screen
// the window is not on, strokes, labels, the shading's formula and the lines' numbers measured
// against the screen's height in its device pixels, the axes' contrast, the crosshair, the view
// following a drawing, an undo and a shading, the read-out sealed, and Esc.
#include "runtime/events.h"
#include "support/picturemenuwarnings.h"
#include "support/pixels.h"
#include "support/shown_form1.h"
#include "window/graph/crosshair.h"
#include "window/graph/displacement/displacementlayer.h"
#include "window/graph/displacement/displacementmenu.h"
#include "window/projector/projector.h"
#include "window/projector/projectorview.h"

#include <cmath>
#include <memory>
#include <QAction>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// WCAG's relative luminance and the contrast of two colours by it.
double luminance(QRgb rgb) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isRed(QRgb rgb) {
    return qRed(rgb) > 200 && qGreen(rgb) < 60 && qBlue(rgb) < 60;
}
bool isBlue(QRgb rgb) {
    return qBlue(rgb) > 128 && qRed(rgb) < 100 && qGreen(rgb) < 100;
}

// The longest run of `matches` down column x.
int runDown(const QImage& image, int x, const std::function<bool(QRgb)>& matches) {
    int longest = 0, run = 0;
    for (int y = 0; y < image.height(); ++y) {
        run = matches(image.pixel(x, y)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

class TestProjector : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnTheOtherScreen();
    void strokesLabelsAndContrast_data();
    void strokesLabelsAndContrast();
    void shadingFormulaAtTheLabelsSize_data() { strokesLabelsAndContrast_data(); }
    void shadingFormulaAtTheLabelsSize();
    void lineNumbersAtTheLabelsSize_data() { strokesLabelsAndContrast_data(); }
    void lineNumbersAtTheLabelsSize();
    void followsADrawingAnUndoAndAShading();
    void readOutAlongTheBottomSealed();
    void crosshairOnItsPoint_data() { strokesLabelsAndContrast_data(); }
    void crosshairOnItsPoint();
    void escStopsADrawingThenLeaves();

private:
    ProjectorView* open(QScreen* screen = nullptr);

    std::unique_ptr<ShownForm1> m_form;
};

void TestProjector::init() {
    QCOMPARE(QGuiApplication::screens().size(), 2);
    m_form = std::make_unique<ShownForm1>();
    m_form->move(QGuiApplication::screens().at(0)->geometry().topLeft() + QPoint(50, 50));
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestProjector::cleanup() {
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
}

ProjectorView* TestProjector::open(QScreen* screen) {
    Projector& projector = m_form->projector();
    if (screen)
        projector.show(screen);
    else
        projector.action().trigger();
    ProjectorView* view = projector.view();
    if (view && !QTest::qWaitForWindowExposed(view))
        return nullptr;
    return view;
}

// F5 in the window, and the view covers the other screen whole.
void TestProjector::opensOnTheOtherScreen() {
    QCOMPARE(m_form->projector().action().shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(m_form->projector().action().text(), u"Показ на &экране"_s);
    ProjectorView* view = open();
    QVERIFY(view);
    QScreen* projector = QGuiApplication::screens().at(1);
    QCOMPARE(view->screen(), projector);
    QTRY_COMPARE(view->geometry(), projector->geometry());
    // Chosen from its menu, it moves to the window's screen.
    emit view->screenChosen(QGuiApplication::screens().at(0));
    QTRY_COMPARE(view->geometry(), QGuiApplication::screens().at(0)->geometry());
}

void TestProjector::strokesLabelsAndContrast_data() {
    QTest::addColumn<int>("screen");
    for (int screen = 0; screen < 2; ++screen) {
        const QScreen* shown = QGuiApplication::screens().at(screen);
        const QSize pixels = shown->size() * shown->devicePixelRatio();
        QTest::addRow("%d × %d at %g", pixels.width(), pixels.height(), shown->devicePixelRatio())
            << screen;
    }
}

// Come from the other screen, whose ratio may differ: the line and the t axis at least 0.3 % of
// the height across, the labels' digits at least 2.5 % tall, in the screen's device pixels, which
// the picture has one to one; the axes 3:1 against white or more, the grid lighter than them and
// still apart from white.
void TestProjector::strokesLabelsAndContrast() {
    QFETCH(int, screen);
    drawTypicalUse(*m_form);
    QVERIFY(open(QGuiApplication::screens().at(1 - screen)));
    ProjectorView* view = open(QGuiApplication::screens().at(screen));
    QVERIFY(view);
    const QScreen* shown = QGuiApplication::screens().at(screen);
    QTRY_COMPARE(view->geometry(), shown->geometry());
    // Qt 6.8's offscreen platform, unlike 6.4's, gives a window on a screen of another ratio none
    // of its own: there the row could only repeat the run without ratios.
    if (view->devicePixelRatioF() != shown->devicePixelRatio())
        QSKIP("this platform gives a window no ratio of its screen's");
    const QSize pixels = shown->size() * shown->devicePixelRatio();
    const int height = pixels.height();
    const QImage picture = view->picture();
    const QImage screenPixels = view->grab().toImage().convertToFormat(picture.format());
    QCOMPARE(screenPixels.size(), pixels);
    QCOMPARE(picture.width(), pixels.width());
    QVERIFY2(screenPixels.copy(picture.rect()) == picture,
             "the screen has other pixels than the picture");
    const WorldMapping mapping(AxisMin, 10, 10, AxisMin, picture.size());
    const auto column = [&](double t) { return int(std::lround(mapping.pixelX(t))); };
    const double least = 0.003 * height;

    const int line = runDown(picture, column(5.5), isRed);
    QVERIFY2(line >= least, qPrintable(u"the line is %1 pixels across"_s.arg(line)));
    const QRgb axis = picture.pixel(column(5.5), int(std::lround(mapping.pixelY(0))));
    const int axisWidth = runDown(picture, column(5.5), [axis](QRgb rgb) { return rgb == axis; });
    QVERIFY2(axisWidth >= least, qPrintable(u"the t axis is %1 pixels across"_s.arg(axisWidth)));
    QVERIFY2(contrast(axis, qRgb(255, 255, 255)) >= 3,
             qPrintable(u"the axis #%1 has %2:1"_s.arg(axis & 0xFFFFFF, 6, 16)
                            .arg(contrast(axis, qRgb(255, 255, 255)))));
    const QRgb grid = picture.pixel(column(3), int(std::lround(mapping.pixelY(5.5))));
    QVERIFY2(luminance(grid) > luminance(axis) && contrast(grid, qRgb(255, 255, 255)) >= 1.5,
             qPrintable(u"the grid is #%1"_s.arg(grid & 0xFFFFFF, 6, 16)));

    // The label 4 under the t axis, right of its point.
    QRect digit;
    const QPoint corner(column(4), int(std::lround(mapping.pixelY(0))));
    for (int y = corner.y() + axisWidth / 2 + 1;
         y < std::min(corner.y() + height / 10, picture.height()); ++y)
        for (int x = corner.x(); x < corner.x() + height / 20; ++x)
            if (isBlue(picture.pixel(x, y)))
                digit |= QRect(x, y, 1, 1);
    QVERIFY2(digit.height() >= 0.025 * height,
             qPrintable(u"the label 4 is %1 pixels tall"_s.arg(digit.height())));
    QVERIFY(view->labelFont().pixelSize() > 0);
}

// With a shading shown, its formula is written as tall as the labels, at least 2.5 % of the height,
// and its box covers neither caption: what the shading changed, apart from its tint, lies clear of
// where «v, м/с» and «t, с» are without it.
void TestProjector::shadingFormulaAtTheLabelsSize() {
    QFETCH(int, screen);
    drawTypicalUse(*m_form);
    ProjectorView* view = open(QGuiApplication::screens().at(screen));
    QVERIFY(view);
    QTRY_COMPARE(view->geometry(), QGuiApplication::screens().at(screen)->geometry());
    const auto shown = [view] {
        return view->grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(view->picture().rect());
    };
    const QImage plain = shown();
    m_form->findChild<DisplacementMenu*>()->show(m_form->velocityLines().last()->values, {0, 4.5});
    QTRY_VERIFY(view->picture() != plain);
    const QImage shaded = shown();
    const int height = view->height() * view->devicePixelRatioF();
    const WorldMapping mapping(AxisMin, 10, 10, AxisMin, plain.size());
    const auto column = [&](double t) { return int(std::lround(mapping.pixelX(t))); };
    const auto row = [&](double v) { return int(std::lround(mapping.pixelY(v))); };
    const auto inkWithin = [&](const QRect& area) {
        QRect ink;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (isBlue(plain.pixel(x, y)))
                    ink |= QRect(x, y, 1, 1);
        return ink;
    };
    const QRect vCaption = inkWithin(QRect(QPoint(column(0), 0), QPoint(column(2), row(9))));
    const QRect tCaption =
        inkWithin(QRect(QPoint(column(9), row(0) + 2), QPoint(plain.width() - 1, row(-0.9))));
    QVERIFY(!vCaption.isEmpty() && !tCaption.isEmpty());

    const DisplacementLayer::Inks tint = DisplacementLayer::ScreenInks;
    QRect box, text;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb now = shaded.pixel(x, y);
            const Color ink = Color::fromRgb(now);
            if (now == plain.pixel(x, y) || ink == tint.above || ink == tint.below ||
                ink == tint.edge)
                continue;
            box |= QRect(x, y, 1, 1);
            if (isBlue(now))
                text |= QRect(x, y, 1, 1);
        }
    QVERIFY(!text.isEmpty());
    QVERIFY2(!box.intersects(vCaption) && !box.intersects(tCaption),
             qPrintable(u"the box %1 %2 %3 %4 over the captions"_s.arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())));
    // The text begins with «П», whose left stem is a capital's height, as tall as a digit.
    int capital = 0;
    for (int x = text.left(); x < text.left() + 3; ++x)
        capital = std::max(capital,
                           runDown(shaded.copy(QRect(x, text.top(), 1, text.height())), 0, isBlue));
    QVERIFY2(capital >= 0.025 * height,
             qPrintable(u"the formula's capitals are %1 pixels tall"_s.arg(capital)));
}

// With a second line, the lines' numbers «1» and «2» are as tall as the labels: the stem of «1»,
// the longest run of the blue the second line brought, is at least 2.5 % of the height.
void TestProjector::lineNumbersAtTheLabelsSize() {
    QFETCH(int, screen);
    drawTypicalUse(*m_form);
    ProjectorView* view = open(QGuiApplication::screens().at(screen));
    QVERIFY(view);
    QTRY_COMPARE(view->geometry(), QGuiApplication::screens().at(screen)->geometry());
    const QImage one = view->picture();
    m_form->type({u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"6"_s, u"-0,5"_s});
    m_form->click(u"cmd3"_s);
    QTRY_VERIFY(view->picture() != one);
    // What the second line brought in blue, alone.
    QImage brought = view->picture();
    for (int y = 0; y < brought.height(); ++y)
        for (int x = 0; x < brought.width(); ++x)
            if (isBlue(one.pixel(x, y)))
                brought.setPixel(x, y, qRgb(255, 255, 255));
    int tallest = 0;
    for (int x = 0; x < brought.width(); ++x)
        tallest = std::max(tallest, runDown(brought, x, isBlue));
    QVERIFY2(tallest >= 0.025 * view->height() * view->devicePixelRatioF(),
             qPrintable(u"the numbers are %1 pixels tall"_s.arg(tallest)));
}

// A line drawn, taken back by Undo and drawn again, and a shading, each shows as it happens; a long
// line shows as far as it has got while it is drawn.
void TestProjector::followsADrawingAnUndoAndAShading() {
    ProjectorView* view = open();
    QVERIFY(view);
    const auto red = [&] {
        int count = 0;
        const QImage& picture = view->picture();
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2)
                count += isRed(picture.pixel(x, y));
        return count;
    };
    drawTypicalUse(*m_form);
    QTRY_VERIFY(red() > 100);
    m_form->undoAction().trigger();
    QTRY_COMPARE(red(), 0);
    m_form->redoAction().trigger();
    QTRY_VERIFY(red() > 100);

    m_form->findChild<DisplacementMenu*>()->show(m_form->velocityLines().last()->values, {0, 8});
    const WorldMapping mapping(AxisMin, 10, 10, AxisMin, view->picture().size());
    const QPoint under(int(mapping.pixelX(4.5)), int(mapping.pixelY(1.5)));
    QTRY_COMPARE(Color::fromRgb(view->picture().pixel(under)), Color::fromBgr(0xC0C0FF));

    // During a line of a million points, the part drawn so far and not its end.
    // A clear, which no drawing goes with.
    m_form->click(u"cmd2"_s);
    QTRY_COMPARE(red(), 0);
    bool seen = false;
    QVERIFY(m_form->plotLongLineWith([&] {
        QTRY_VERIFY(red() > 0);
        const WorldMapping far(AxisMin, 10, 1000, AxisMin, view->picture().size());
        seen = !isRed(view->picture().pixel(int(far.pixelX(999)), int(far.pixelY(4.995))));
    }));
    QVERIFY2(seen, "the line's end showed before it was drawn");
}

// The pointer over the line on the projector reads t, v and the line's value there, in the strip
// along the bottom; with v0 and a hidden, never the value.
void TestProjector::readOutAlongTheBottomSealed() {
    drawTypicalUse(*m_form);
    ProjectorView* view = open();
    QVERIFY(view);
    const WorldMapping mapping(AxisMin, 10, 10, AxisMin, view->picture().size());
    const qreal ratio = view->devicePixelRatioF();
    const QPoint onLine = (mapping.pixel(4, 4) / ratio).toPoint();
    QTest::mouseMove(view, onLine);
    QTRY_VERIFY2(view->readOutText().contains(u"на линии"_s), qPrintable(view->readOutText()));
    QVERIFY(view->readOutText().startsWith(u"t = 4"_s));
    const QLabel* strip = view->findChild<QLabel*>(u"projectorReadOut"_s);
    QVERIFY(strip->geometry().bottom() >= view->height() - 2);
    QVERIFY(strip->geometry().top() >= view->picture().height() / ratio - 1);
    // Device pixels side by side read apart, where Qt rounds a move's own place to whole logical
    // pixels and keeps the fraction in its place in the window.
    const auto readingAt = [&](QPointF device) {
        const QPointF place = device / ratio;
        QMouseEvent move(QEvent::MouseMove, QPointF(place.toPoint()), place,
                         view->mapToGlobal(place), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        return view->readOutText();
    };
    const QPointF odd(std::floor(mapping.pixelX(4) / 2) * 2 + 1, mapping.pixelY(4));
    QVERIFY2(readingAt(odd) != readingAt(odd + QPointF(1, 0)), qPrintable(view->readOutText()));

    m_form->click(u"Command2"_s);
    QTest::mouseMove(view, onLine + QPoint(1, 0));
    QTRY_VERIFY(view->readOutText().startsWith(u"t = 4"_s));
    QVERIFY2(!view->readOutText().contains(u"на линии"_s), qPrintable(view->readOutText()));
}

// The window's crosshair on the view at its world point, its bars whole device pixels centred on
// the one that point lands on and as wide as the axes, odd or even, where the view's ratio may not
// be the window's.
void TestProjector::crosshairOnItsPoint() {
    QFETCH(int, screen);
    drawTypicalUse(*m_form);
    ProjectorView* view = open(QGuiApplication::screens().at(screen));
    QVERIFY(view);
    PictureBox* pic1 = m_form->pic1();
    m_form->activateWindow();
    QTRY_VERIFY(m_form->isActiveWindow());
    const QPointF device = pic1->mapping().pixel(4, 4);
    QTest::mouseClick(pic1, Qt::LeftButton, {}, (device / pic1->devicePixelRatioF()).toPoint());
    QTRY_VERIFY(m_form->crosshair().pixel());
    const QPointF world = pic1->mapping().world(QPointF(*m_form->crosshair().pixel()));
    const QSize size = view->picture().size();
    const WorldMapping mapping(AxisMin, 10, 10, AxisMin, size);
    const std::optional<QPoint> expected = mapping.pixelOf(world.x(), world.y(), size);
    QVERIFY(expected);

    const QImage shown = view->grab().toImage();
    const auto isBlack = [](QRgb rgb) { return (rgb & 0xFFFFFF) == 0; };
    // Where each bar begins and how wide it is, across a row and down a column well away from the
    // other bar; a bar n pixels wide has (n - 1) / 2 of them before its middle.
    const auto bar = [&](bool across) {
        const int length = across ? size.width() : size.height();
        int first = -1, width = 0;
        for (int i = 0; i < length; ++i)
            if (isBlack(across ? shown.pixel(i, size.height() / 8)
                               : shown.pixel(size.width() / 8, i))) {
                first = first < 0 ? i : first;
                ++width;
            }
        return QPair<int, int>(first, width);
    };
    const auto [left, width] = bar(true);
    const auto [top, height] = bar(false);
    QVERIFY2(width >= 0.003 * shown.height(),
             qPrintable(u"the bar is %1 pixels across"_s.arg(width)));
    QCOMPARE(height, width);
    QCOMPARE(QPoint(left + (width - 1) / 2, top + (height - 1) / 2), *expected);
}

// Esc while a line is drawn stops it, as in the window, and the view stays; then Esc leaves.
void TestProjector::escStopsADrawingThenLeaves() {
    ProjectorView* view = open();
    QVERIFY(view);
    QVERIFY(m_form->plotLongLineWith([&] {
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(StopAsked());
    }));
    QCOMPARE(RunningDrawings(), 0);
    QVERIFY(view->isVisible());
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(m_form->projector().view(), nullptr);
}

QTEST_MAIN(TestProjector)
#include "tst_projector.moc"
