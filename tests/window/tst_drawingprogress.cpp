// The progress bar under pic1 and the stop, on the real window: the bar only after half a second,
// gone as soon as no drawing runs, and Esc or «Остановить» ending every running drawing,
// innermost first, each keeping what it drew.
#include "runtime/events.h"
#include "support/shown_form1.h"
#include "window/graph/drawingprogress.h"

#include <chrono>
#include <memory>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr QRgb RedPixel = qRgb(255, 0, 0);
constexpr QRgb CyanPixel = qRgb(0, 255, 255);
constexpr QRgb WhitePixel = qRgb(255, 255, 255);

// Counts the bar being shown, and notes how far it said the drawing had got.
class ShowWatcher : public QObject {
public:
    explicit ShowWatcher(DrawingProgress& progress)
        : m_progress(progress) {
        progress.installEventFilter(this);
    }
    int shows = 0;
    int valueWhenShown = -1;
    std::function<void()> onShow;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++shows;
            valueWhenShown = m_progress.bar().value();
            if (onShow)
                onShow();
        }
        return false;
    }

private:
    DrawingProgress& m_progress;
};

} // namespace

class TestDrawingProgress : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void barOnlyAfterHalfASecondAndTheButtonStops();
    void escapeStopsDrawingsNestedThreeDeepInnermostFirst();
    void stopDropsTheDrawingsWaitingAtTheBound();
    void barIsAGreyLineRoundWhiteFilledGreen_data();
    void barIsAGreyLineRoundWhiteFilledGreen();

private:
    QRgb colorAt(double t, double v) const {
        const PictureBox* pic1 = m_form->pic1();
        return pic1->snapshot().pixel(*pic1->pixelOf(t, v));
    }
    // A drawing started after a stop runs to its end: its line's last point is red.
    void verifyALaterLineRunsToItsEnd();

    std::unique_ptr<ShownForm1> m_form;
    DrawingProgress* m_progress = nullptr;
    qint64 m_now = 0;
};

void TestDrawingProgress::init() {
    m_form = std::make_unique<ShownForm1>();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_progress = m_form->findChild<DrawingProgress*>();
    QVERIFY(m_progress);
    m_now = 0;
    m_progress->setClock([this] { return m_now; });
}

void TestDrawingProgress::cleanup() {
    QCOMPARE(RunningDrawings(), 0);
    QVERIFY(m_progress->isHidden());
    QCOMPARE(m_form->failures, QStringList());
    m_form.reset();
}

void TestDrawingProgress::verifyALaterLineRunsToItsEnd() {
    m_form->type({.tMax = u"10"_s,
                  .tStep = u"1"_s,
                  .vMax = u"10"_s,
                  .vStep = u"2"_s,
                  .v0 = u"5"_s,
                  .a = u"0"_s});
    m_form->click(u"cmd3"_s);
    QCOMPARE(colorAt(9.999, 5), RedPixel);
}

// Axes of 10^5 t labels (the velocity line sets each pixel once and is over in a moment); one
// moment short of half a second the bar stays hidden, from then on the refresh timer shows it,
// and its button stops the axes where they had got to.
void TestDrawingProgress::barOnlyAfterHalfASecondAndTheButtonStops() {
    ShowWatcher watcher(*m_progress);
    QObject poster;
    watcher.onShow = [&] {
        QMetaObject::invokeMethod(
            &poster, [&] { QTest::mouseClick(&m_progress->stopButton(), Qt::LeftButton); },
            Qt::QueuedConnection);
    };
    bool hiddenJustBefore = false;
    bool buttonShownWithTheBar = false;
    QMetaObject::invokeMethod(
        &poster,
        [&] {
            m_now = DrawingProgress::ShowAfterMs - 1;
            m_progress->refresh();
            hiddenJustBefore = m_progress->isHidden();
            m_now = DrawingProgress::ShowAfterMs;
        },
        Qt::QueuedConnection);
    watcher.onShow = [&, show = watcher.onShow] {
        buttonShownWithTheBar = m_progress->stopButton().isVisibleTo(m_form.get());
        show();
    };
    m_form->type({.tMax = u"1000"_s,
                  .tStep = u"0,01"_s,
                  .vMax = u"10"_s,
                  .vStep = u"2"_s,
                  .v0 = u"5"_s,
                  .a = u"0"_s});
    m_form->click(u"cmd1"_s);

    QVERIFY(hiddenJustBefore);
    QCOMPARE(watcher.shows, 1);
    QVERIFY(buttonShownWithTheBar);
    QVERIFY2(watcher.valueWhenShown > 0 && watcher.valueWhenShown < DrawingProgress::Steps,
             qPrintable(QString::number(watcher.valueWhenShown)));
    // Hidden the moment the drawing returned, and the axes kept as far as they had got: the t
    // axis, not the v axis drawn after its labels.
    QVERIFY(m_progress->isHidden());
    QCOMPARE(colorAt(500, 0), CyanPixel);
    QCOMPARE(colorAt(0, 5), WhitePixel);
    verifyALaterLineRunsToItsEnd();
}

// Axes, a line nested in them, and axes nested in that line's first hand-over to the event loop,
// all in the window (-1, 10)-(100000, -1); Esc with the focus in a field stops the inner axes,
// then the line, then the outer axes.
void TestDrawingProgress::escapeStopsDrawingsNestedThreeDeepInnermostFirst() {
    m_form->type({.tMax = u"100000"_s,
                  .tStep = u"0,001"_s,
                  .vMax = u"10"_s,
                  .vStep = u"2"_s,
                  .v0 = u"5"_s,
                  .a = u"0"_s});
    QStringList returned;
    int runningAtEscape = 0;
    bool barShownAtEscape = false;
    QObject poster;
    const auto nest = [&](const QString& button, const QString& name, auto inner) {
        return [&, button, name, inner] {
            QMetaObject::invokeMethod(&poster, inner, Qt::QueuedConnection);
            m_form->click(button);
            returned << name;
        };
    };
    const auto escape = [&] {
        runningAtEscape = RunningDrawings();
        m_now = DrawingProgress::ShowAfterMs;
        m_progress->refresh();
        barShownAtEscape = !m_progress->isHidden();
        QTest::keyClick(m_form->field(u"txt2"_s), Qt::Key_Escape);
    };
    // The line hands over to the event loop at its first clock reading, however soon it ends.
    nest(u"cmd1"_s, u"outer axes"_s,
         nest(u"cmd3"_s, u"line"_s, nest(u"cmd1"_s, u"inner axes"_s, escape)))();

    QCOMPARE(runningAtEscape, 3);
    QVERIFY(barShownAtEscape);
    QCOMPARE(returned, (QStringList{u"inner axes"_s, u"line"_s, u"outer axes"_s}));
    // The line's first points; the t axis, not the v axis.
    QCOMPARE(colorAt(0, 5), RedPixel);
    QCOMPARE(colorAt(50000, 0), CyanPixel);
    QCOMPARE(colorAt(0, 8), WhitePixel);
    verifyALaterLineRunsToItsEnd();
}

// Axes nested as deep as drawings may go, more clicked and waiting: a stop ends the ones running
// and drops the waiting ones, so none reaches its v axis.
void TestDrawingProgress::stopDropsTheDrawingsWaitingAtTheBound() {
    m_form->type({.tMax = u"2000"_s,
                  .tStep = u"0,01"_s,
                  .vMax = u"10"_s,
                  .vStep = u"2"_s,
                  .v0 = u"5"_s,
                  .a = u"0"_s});
    constexpr int Clicks = Form1::MostNestedDrawings + 40;
    int runningAtEscape = 0;
    qsizetype waitingAtEscape = 0;
    QObject poster;
    // Timers all due at once: the event loop inside each drawing finds the next one, as a user's
    // quick clicks would be found.
    for (int i = 0; i < Clicks; ++i) {
        QTimer::singleShot(std::chrono::milliseconds(1), Qt::PreciseTimer, &poster, [&, i] {
            if (i + 1 < Clicks) {
                m_form->click(u"cmd1"_s);
                return;
            }
            runningAtEscape = RunningDrawings();
            waitingAtEscape = m_form->waitingDrawings();
            m_now = DrawingProgress::ShowAfterMs;
            m_progress->refresh();
            QTest::keyClick(m_form->pic1(), Qt::Key_Escape);
        });
    }
    m_form->click(u"cmd1"_s);

    QCOMPARE(runningAtEscape, Form1::MostNestedDrawings);
    QVERIFY(waitingAtEscape > 0);
    QCOMPARE(m_form->waitingDrawings(), 0);
    QCOMPARE(colorAt(1000, 0), CyanPixel);
    QCOMPARE(colorAt(0, 5), WhitePixel);
    verifyALaterLineRunsToItsEnd();
}

void TestDrawingProgress::barIsAGreyLineRoundWhiteFilledGreen_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("filled");
    QTest::newRow("reset") << -1 << 0.0;
    QTest::newRow("started") << 0 << 0.0;
    QTest::newRow("a third") << 333 << 0.333;
    QTest::newRow("done") << DrawingProgress::Steps << 1.0;
}

// Along the bar's middle row: the line, then green as far as the drawing has got, counted in whole
// pixels of the inside, then white, then the line; the same in every color group.
void TestDrawingProgress::barIsAGreyLineRoundWhiteFilledGreen() {
    QFETCH(int, value);
    QFETCH(double, filled);
    auto* bar = m_progress->findChild<QProgressBar*>();
    QVERIFY(bar);
    if (value < 0)
        bar->reset();
    else
        bar->setValue(value);
    for (const bool enabled : {true, false}) {
        bar->setEnabled(enabled);
        // Grabbing lays the hidden bar out in the strip first.
        const QImage image = bar->grab().toImage();
        const int ratio = int(image.devicePixelRatio());
        const int inside = bar->width() - 2;
        const int green = int(inside * filled);
        const int row = image.height() / 2;
        QString seen;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, row);
            const QChar kind = pixel == qRgb(0xa0, 0xa0, 0xa0)   ? u'|'
                               : pixel == qRgb(0x06, 0xb0, 0x25) ? u'#'
                               : pixel == qRgb(0xff, 0xff, 0xff) ? u'.'
                                                                 : u'?';
            if (x % ratio == 0)
                seen += kind;
        }
        QCOMPARE(seen, QString(u'|') + QString(green, u'#') + QString(inside - green, u'.') +
                           QString(u'|'));
        for (const int y : {0, image.height() - 1})
            QCOMPARE(image.pixel(image.width() / 2, y), qRgb(0xa0, 0xa0, 0xa0));
    }
}

QTEST_MAIN(TestDrawingProgress)
#include "tst_drawingprogress.moc"
