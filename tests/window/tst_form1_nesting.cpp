// A thousand clicks arriving while the axes are drawn: every one runs, nested or after a wait, the
// stack stays within its bound, and the interrupted axes still reach their v axis.
#include "runtime/events.h"
#include "support/pixels.h"
#include "support/shown_form1.h"
#include "window/picture/drawingrecord.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestForm1Nesting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void thousandClicksDuringOneDrawing();

private:
    std::unique_ptr<ShownForm1> m_form;
    int m_ends = 0;
};

namespace {

// The interrupted axes: fifty thousand t labels (a velocity line sets each pixel once and is over
// in a moment). The clicks all fall due before their first hand-over to the event loop, so they
// nest inside them; the drawings clicked at the bound start later and read these fields too, so
// the labels are kept no more than that needs.
const FieldTexts LongAxes{.tMax = u"500"_s,
                          .tStep = u"0,01"_s,
                          .vMax = u"20"_s,
                          .vStep = u"5"_s,
                          .v0 = u"1"_s,
                          .a = u"0.002"_s};
// Every click but the last draws from these: long enough for each drawing to hand control to the
// event loop more than once, short enough that a thousand of them take seconds.
const FieldTexts Short{.tMax = u"20"_s,
                       .tStep = u"1"_s,
                       .vMax = u"20"_s,
                       .vStep = u"1"_s,
                       .v0 = u"1"_s,
                       .a = u"0.5"_s};
// The last click draws the line of the long axes' window after a ClearAll: the v axis is still
// white.
const QStringList Buttons{u"cmd1"_s,     u"cmd3"_s,     u"Command1"_s, u"cmd4"_s,
                          u"Command2"_s, u"Command3"_s, u"cmd5"_s,     u"cmd2"_s};
constexpr int Clicks = 1000;

std::uintptr_t stackPointer() {
    // The frame, not a local: under AddressSanitizer locals may live on a heap-allocated fake
    // stack.
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

} // namespace

void TestForm1Nesting::initTestCase() {
    setEndHandler([this] { ++m_ends; });
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestForm1Nesting::thousandClicksDuringOneDrawing() {
    auto* pic1 = m_form->pic1();
    // The long axes' v axis, drawn after their t labels, in their own window (-1, 20)-(500, -1),
    // which the last click sets again after the short drawings set theirs.
    const auto vAxisColor = [pic1] { return pic1->snapshot().pixel(*pic1->pixelOf(0, 19)); };
    m_form->type(LongAxes);

    int ran = 0;
    int deepest = 0;
    qsizetype mostWaiting = 0;
    bool hiddenAtOnceAtBound = false;
    const std::uintptr_t outermost = stackPointer();
    std::uintptr_t lowest = outermost;
    bool vAxisWhiteAfterLastClick = false;
    // Each click is a timer of its own, all due at once: the event loop inside every drawing finds
    // the next one due, as it finds the next queued mouse event of a user clicking away. (Posted
    // calls would all be handed out by the outermost loop, one level deep.)
    QObject poster;
    for (int i = 0; i < Clicks; ++i) {
        QTimer::singleShot(std::chrono::milliseconds(1), Qt::PreciseTimer, &poster, [&, i] {
            deepest = std::max(deepest, EventLoopDepth());
            lowest = std::min(lowest, stackPointer());
            const bool isLast = i + 1 == Clicks;
            m_form->type(isLast ? LongAxes : Short);
            const QString clicked = isLast ? u"cmd3"_s : Buttons[i % Buttons.size()];
            m_form->click(clicked);
            // Commands draw nothing and never nest, so even at the bound they act at once.
            if (clicked == u"Command2"_s && EventLoopDepth() == Form1::MostNestedDrawings)
                hiddenAtOnceAtBound = m_form->field(u"txt7"_s)->foreColor() == Silver;
            mostWaiting = std::max(mostWaiting, m_form->waitingDrawings());
            ++ran;
            if (isLast)
                vAxisWhiteAfterLastClick = vAxisColor() == White.toRgb();
        });
    }
    m_form->click(u"cmd1"_s);

    QCOMPARE(ran, Clicks);
    // The bound was reached and held: drawings clicked there waited, and all of them have run.
    QCOMPARE(deepest, Form1::MostNestedDrawings);
    QVERIFY(mostWaiting > 0);
    QCOMPARE(m_form->waitingDrawings(), 0);
    QVERIFY(hiddenAtOnceAtBound);
    QVERIFY(vAxisWhiteAfterLastClick);
    QCOMPARE(vAxisColor(), Cyan.toRgb());
    QCOMPARE(m_ends, 0);
    QCOMPARE(m_form->failures, QStringList());
    // However the clicks nested, the record makes the picture again.
    PictureBox again;
    again.setFont(pic1->font());
    again.setForeColor(pic1->foreColor());
    again.resize(pic1->size());
    Replay(m_form->drawingRecord(), again);
    QVERIFY(again.snapshot() == pic1->snapshot());
    const double perLevel = double(outermost - lowest) / std::max(deepest, 1);
    qInfo(
        "deepest nesting %d, %lld drawings waiting at most, %zu bytes of stack, %.0f bytes a level",
        deepest, qlonglong(mostWaiting), std::size_t(outermost - lowest), perLevel);
}

QTEST_MAIN(TestForm1Nesting)
#include "tst_form1_nesting.moc"
