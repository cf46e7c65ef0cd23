/*
 * Measures how well the window keeps reacting while one long drawing runs in the GUI thread. A
 * helper thread posts a click on a second button about halfway through and samples memory, while a
 * zero timer and a PaintLog note when the event loop turns and when pic1 repaints. All of these
 * moments come from the same steady clock, so gaps and latency can be computed once the drawing
 * has returned. The helper is joined before the result is filled in.
 */
#include "responsiveness.h"

#include "measure.h"
#include "runtime/picturebox.h"

#include <algorithm>
#include <atomic>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <thread>

namespace {

// The moment of every paint event of one widget while it is installed.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget& widget)
        : m_widget(widget) {
        // Room for 4096 moments up front keeps reallocation out of the drawing being measured.
        m_paints.reserve(1 << 12);
        m_widget.installEventFilter(this);
    }
    ~PaintLog() override { m_widget.removeEventFilter(this); }

    const std::vector<Clock::time_point>& paints() const { return m_paints; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_widget && event->type() == QEvent::Paint)
            m_paints.push_back(Clock::now());
        // Returning false lets the paint event go on to the widget; true would swallow it and pic1
        // would not repaint.
        return false;
    }

private:
    QWidget& m_widget;
    std::vector<Clock::time_point> m_paints;
};

} // namespace

Responsiveness measureResponsiveness(QPushButton& clear, QPushButton& draw, QPushButton& nested,
                                     PictureBox& pic1, double expectedMs) {
    QTest::mouseClick(&clear, Qt::LeftButton);
    QCoreApplication::processEvents();
    const QPointF centre = QRectF(nested.rect()).center();
    // Both events are allocated with new because postEvent takes ownership and Qt deletes them
    // after delivery.
    auto* press = new QMouseEvent(QEvent::MouseButtonPress, centre, nested.mapToGlobal(centre),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    auto* release = new QMouseEvent(QEvent::MouseButtonRelease, centre, nested.mapToGlobal(centre),
                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    std::vector<Clock::time_point> turns;
    turns.reserve(1 << 16);
    QTimer probe;
    // With interval 0 the timer fires whenever the event loop gets a turn, so long gaps between
    // turns are stretches when the window could not react.
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] { turns.push_back(Clock::now()); });
    Clock::time_point started{};
    Clock::time_point operationStarted{};
    bool drawing = false;
    bool nestedInDrawing = false;
    // A button emits released before clicked, so the moment is taken before any slot on clicked
    // starts its work.
    const auto connection = QObject::connect(&nested, &QPushButton::released, [&] {
        operationStarted = Clock::now();
        nestedInDrawing = drawing;
    });

    Responsiveness result;
    const long rssBefore = statusKilobytes("VmRSS");
    result.peakFromKernel = resetPeakMemory();
    // These atomics are what the two threads share while the drawing runs; the helper reaches the
    // button only through postEvent, which may be called from any thread.
    std::atomic<bool> done{false};
    std::atomic<long> sampledPeak{rssBefore};
    std::atomic<Clock::time_point> clickPosted{};
    std::atomic<bool> clickSent{false};
    const Clock::time_point clickAt =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double, std::milli>(expectedMs / 2));
    std::thread helper([&] {
        while (!done) {
            if (!clickSent && Clock::now() >= clickAt) {
                // The moment is stored before posting, so time in the queue counts as latency.
                // clickSent comes last, so whoever sees it set knows both events are queued.
                clickPosted = Clock::now();
                QCoreApplication::postEvent(&nested, press);
                QCoreApplication::postEvent(&nested, release);
                clickSent = true;
            }
            sampledPeak = std::max(sampledPeak.load(), statusKilobytes("VmRSS"));
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    Clock::time_point finished{};
    std::vector<Clock::time_point> paints;
    {
        const PaintLog paintLog(pic1);
        probe.start();
        drawing = true;
        started = Clock::now();
        // Returns when the drawing is over; the posted click can run inside it only if the drawing
        // processes events.
        QTest::mouseClick(&draw, Qt::LeftButton);
        finished = Clock::now();
        drawing = false;
        probe.stop();
        paints = paintLog.paints();
    }
    // A drawing too short for the click to land inside it still lets the click complete.
    while (!clickSent)
        std::this_thread::yield();
    // Set after clickSent, since the helper would otherwise leave its loop without posting the
    // click.
    done = true;
    helper.join();
    // Processes events while waiting, which lets a click still in the queue run; false means it
    // did not come in time.
    result.clickRan = QTest::qWaitFor([&] { return operationStarted != Clock::time_point{}; });
    QObject::disconnect(connection);

    result.drawingMs = msBetween(started, finished);
    result.maxEventGapMs = longestGap(started, turns, finished);
    result.clickLatencyMs = msBetween(clickPosted.load(), operationStarted);
    result.clickNested = nestedInDrawing;
    result.repaints = int(paints.size());
    result.maxRepaintGapMs = longestGap(started, paints, finished);
    // The kernel's peak counts only if its reset worked, as it could otherwise date from before
    // this drawing. The samples alone can miss a short peak between two readings.
    const long peak =
        std::max(sampledPeak.load(), result.peakFromKernel ? statusKilobytes("VmHWM") : 0);
    result.rssGrowthMb = double(peak - rssBefore) / 1024.0;
    return result;
}
