// DoEvents lets pending events run however cheap or costly the drawing elements around it are,
// also inside an event it delivered, and the interrupted loop goes on afterwards.
#include "runtime/events.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>

namespace {

// Stands in for one drawing element: a point costs next to nothing, a label some microseconds.
void work(int microseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.nsecsElapsed() < microseconds * 1000LL) {
    }
}

// Calls DoEvents after each element until done() holds; false when it never does.
template <typename Done> bool drawUntil(int elementMicroseconds, Done done) {
    const QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        work(elementMicroseconds);
        DoEvents();
    }
    return true;
}

} // namespace

class TestEvents : public QObject {
    Q_OBJECT
private slots:
    void pendingEventRuns_data();
    void pendingEventRuns();
    void nestedDrawingGetsEventsAndTheOuterGoesOn();
};

void TestEvents::pendingEventRuns_data() {
    QTest::addColumn<int>("elementMicroseconds");
    QTest::newRow("points") << 0;
    QTest::newRow("labels") << 20;
    QTest::newRow("elements longer than a slice") << 1500;
}

void TestEvents::pendingEventRuns() {
    QFETCH(int, elementMicroseconds);
    for (int round = 0; round < 3; ++round) {
        bool ran = false;
        QMetaObject::invokeMethod(
            this, [&] { ran = true; }, Qt::QueuedConnection);
        QVERIFY(drawUntil(elementMicroseconds, [&] { return ran; }));
    }
}

// A cheap loop is interrupted by an event that runs a costly loop of its own; that one gets the
// events posted meanwhile, and once it returns the cheap loop still hands control on.
void TestEvents::nestedDrawingGetsEventsAndTheOuterGoesOn() {
    bool nestedRan = false;
    bool innerGotItsEvent = false;
    bool outerGotItsEvent = false;
    QMetaObject::invokeMethod(
        this,
        [&] {
            bool posted = false;
            QMetaObject::invokeMethod(
                this, [&] { posted = true; }, Qt::QueuedConnection);
            innerGotItsEvent = drawUntil(20, [&] { return posted; });
            nestedRan = true;
        },
        Qt::QueuedConnection);
    QVERIFY(drawUntil(0, [&] { return nestedRan; }));
    QVERIFY(innerGotItsEvent);
    QMetaObject::invokeMethod(
        this, [&] { outerGotItsEvent = true; }, Qt::QueuedConnection);
    QVERIFY(drawUntil(0, [&] { return outerGotItsEvent; }));
}

QTEST_MAIN(TestEvents)
#include "tst_events.moc"
