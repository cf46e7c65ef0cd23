// The record of drawings makes pic1's picture again, pixel for pixel, whatever ran nested in what,
// was stopped, cleared under or failed; and a record that could not have been drawn draws nothing.
#include "runtime/events.h"
#include "support/pixels.h"
#include "support/recording_surface.h"
#include "support/shown_form1.h"
#include "window/picture/drawingrecord.h"

#include <functional>
#include <memory>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// In the order tMax, tStep, vMax, vStep, v0, a. A line drawn with these starts at v = 2 and
// reaches 2 + 0.5 * 10 = 7 at t = 10, so it stays inside the axes.
const FieldTexts Axes{u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"2"_s, u"0.5"_s};

// What the record draws on an area like pic1: its size, device pixel ratio, font and colors.
QImage replayed(const DrawingRecord& record, const PictureBox& pic1) {
    // Never shown. Font, colors and size have to be in place before Replay, since the drawing
    // depends on all of them and a difference in one would count as differing pixels.
    PictureBox area;
    area.setFont(pic1.font());
    area.setForeColor(pic1.foreColor());
    area.setBackColor(pic1.backColor());
    area.resize(pic1.size());
    Replay(record, area);
    return area.snapshot();
}

// The count of pixels that differ, or -1 for images of unequal size, so that a caller comparing
// with 0 fails there too and no pixel is read out of range.
qsizetype differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    qsizetype differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += a.pixel(x, y) != b.pixel(x, y);
    return differ;
}

// Runs `nested` from inside the slices of the event loop that come `later` slices after the one it
// is posted in, while the axes of 10000 labels are drawn.
bool drawLongAxesWith(ShownForm1& form, int later, const std::function<void()>& nested) {
    form.type({u"10000"_s, u"1"_s, u"10"_s, u"2"_s, u"1"_s, u"0.004"_s});
    bool ran = false;
    QObject poster;
    // Each call with `left` above 0 only posts the next one: with `later` = 2 the calls come with
    // 2, 1 and 0, and the last runs `nested`.
    std::function<void(int)> post = [&](int left) {
        QMetaObject::invokeMethod(
            &poster,
            [&, left] {
                if (left > 0)
                    return post(left - 1);
                ran = true;
                nested();
            },
            Qt::QueuedConnection);
    };
    // Posted before the click, because the click returns only when the axes are done; the call is
    // picked up by the event loop that the axes run inside themselves. If they end before the
    // count reaches 0, `ran` stays false and the caller's check fails.
    post(later);
    form.click(u"cmd1"_s);
    return ran;
}

// `parent` is the index in `events` of the drawing this one ran inside, or -1 for one that ran on
// its own.
bool anyNested(const DrawingRecord& record) {
    return std::any_of(record.events.begin(), record.events.end(),
                       [](const PictureEvent& event) { return event.parent >= 0; });
}

} // namespace

Q_DECLARE_METATYPE(DrawingRecord)

class TestDrawingRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    // The window's failures are not compared here, as two of the rows make axes fail on purpose.
    void cleanup() { m_form.reset(); }

    void replayMakesThePicture_data();
    void replayMakesThePicture();
    void replayStartsOnAClearedArea();
    void recordsThatCannotHaveBeenDrawn_data();
    void recordsThatCannotHaveBeenDrawn();

private:
    std::unique_ptr<ShownForm1> m_form;
};

void TestDrawingRecord::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// The text picks the branch in the test. One that no branch names ends in the last else, the axes
// failing during the line, so a new row needs a branch of its own.
void TestDrawingRecord::replayMakesThePicture_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("axes in another window during the line") << u"nested"_s;
    QTest::newRow("a line during a line, cleared during that one") << u"deep"_s;
    QTest::newRow("the line stopped part-way") << u"stopped"_s;
    QTest::newRow("cleared during the line") << u"cleared"_s;
    QTest::newRow("all cleared during the line") << u"cleared all"_s;
    QTest::newRow("axes failing part-way during the line") << u"nested failure"_s;
    QTest::newRow("axes failing part-way") << u"failure"_s;
    QTest::newRow("an erasing with other values") << u"other erasing"_s;
    QTest::newRow("a line late in the axes' labels") << u"late line"_s;
    QTest::newRow("cleared late in the axes' labels") << u"late clear"_s;
}

void TestDrawingRecord::replayMakesThePicture() {
    QFETCH(QString, how);
    m_form->type(Axes);
    m_form->click(u"cmd1"_s);
    m_form->click(u"Command1"_s);
    if (how == u"failure") {
        // The v step of 0 is what makes these axes fail. The count below proves that they did;
        // otherwise the row would compare ordinary axes.
        m_form->type({u"10"_s, u"2"_s, u"10"_s, u"0"_s});
        m_form->click(u"cmd1"_s);
        QCOMPARE(m_form->failures.size(), 1);
    } else if (how == u"other erasing") {
        m_form->click(u"cmd3"_s);
        // The line drawn ends at 2 + 0.5 * 10 = 7, the erased one at 2 + 0.4 * 10 = 6, so the two
        // part on the way and replay has to erase with the second set of values, not the first.
        m_form->type({u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"2"_s, u"0.4"_s});
        m_form->click(u"cmd4"_s);
    } else if (how.startsWith(u"late")) {
        QVERIFY(drawLongAxesWith(*m_form, 2, [&] {
            if (how == u"late line") {
                m_form->type({u"100"_s, u"10"_s, u"10"_s, u"2"_s, u"8"_s, u"-0.05"_s});
                m_form->click(u"cmd3"_s);
            } else {
                m_form->click(u"cmd2"_s);
            }
        }));
        // Not at the first pass, where any place would do.
        const auto& events = m_form->drawingRecord().events;
        QVERIFY(std::any_of(events.begin(), events.end(),
                            [](const PictureEvent& event) { return event.at > 1; }));
    } else {
        // Declared outside the callback, so that it is still there when the clear posted through
        // it is delivered; destroying it would drop the call.
        QObject poster;
        QVERIFY(m_form->plotLongLineWith([&] {
            if (how == u"nested") {
                m_form->type({u"500"_s, u"50"_s, u"20"_s, u"5"_s});
                m_form->click(u"cmd1"_s);
            } else if (how == u"deep") {
                m_form->type({u"700"_s, u"100"_s, u"4"_s, u"1"_s, u"3"_s, u"-0.002"_s});
                // Posted before the inner line is clicked, so that it arrives while that line is
                // being drawn. A direct click here would clear before the inner line began.
                QMetaObject::invokeMethod(
                    &poster, [&] { m_form->click(u"cmd2"_s); }, Qt::QueuedConnection);
                m_form->click(u"cmd3"_s);
            } else if (how == u"stopped") {
                StopRunningDrawings();
            } else if (how == u"cleared") {
                m_form->click(u"cmd2"_s);
            } else if (how == u"cleared all") {
                m_form->click(u"cmd5"_s);
            } else {
                m_form->type({u"10"_s, u"2"_s, u"10"_s, u"0"_s});
                m_form->click(u"cmd1"_s);
            }
        }));
        // A clear during a drawing stays on the record as a nested event, unlike one with nothing
        // running. Stopping adds no event of its own, so that row has nothing nested to find.
        QVERIFY(anyNested(m_form->drawingRecord()) || how == u"stopped");
    }
    const DrawingRecord& record = m_form->drawingRecord();
    // Checked before the pixels, because Replay draws nothing for a malformed record and the
    // comparison would then not tell why.
    QVERIFY(record.isWellFormed());
    QVERIFY(!record.isRunning());
    const QImage screen = m_form->pic1()->snapshot();
    QCOMPARE(differingPixels(replayed(record, *m_form->pic1()), screen), 0);
    // A copy is the same record, and draws the same.
    const DrawingRecord copy = record;
    QCOMPARE(differingPixels(replayed(copy, *m_form->pic1()), screen), 0);
}

// What was there before the last clear with nothing running is off the record.
void TestDrawingRecord::replayStartsOnAClearedArea() {
    m_form->type(Axes);
    m_form->click(u"cmd1"_s);
    m_form->click(u"cmd2"_s);
    QVERIFY(m_form->drawingRecord().events.empty());
    // The line has to land on the same pixels although the axes drawn before it are no longer on
    // the record.
    m_form->click(u"cmd3"_s);
    QCOMPARE(m_form->drawingRecord().events.size(), std::size_t(1));
    QCOMPARE(differingPixels(replayed(m_form->drawingRecord(), *m_form->pic1()),
                             m_form->pic1()->snapshot()),
             0);
}

void TestDrawingRecord::recordsThatCannotHaveBeenDrawn_data() {
    QTest::addColumn<DrawingRecord>("record");
    QTest::addColumn<bool>("wellFormed");
    // `at` is the place in the parent's passes where this drawing began, and `passes` is how many
    // a stopped drawing made.
    const auto drawing = [](int parent, std::uint64_t at, DrawingEnd end,
                            std::uint64_t passes = 0) {
        return PictureEvent{.kind = PictureEventKind::Axes,
                            .fields = Axes,
                            .concealed = false,
                            .parent = parent,
                            .at = at,
                            .end = end,
                            .passes = passes};
    };
    const PictureEvent whole = drawing(-1, 0, DrawingEnd::Whole);
    QTest::newRow("one drawing") << DrawingRecord{{whole}} << true;
    // Events 1 and 2 both ran in event 0, at 3 and then at 5, and event 3 ran in event 2, which
    // was still open.
    QTest::newRow("nested in order")
        << DrawingRecord{{whole, drawing(0, 3, DrawingEnd::Whole), drawing(0, 5, DrawingEnd::Whole),
                          drawing(2, 1, DrawingEnd::Whole)}}
        << true;
    QTest::newRow("its parent after it")
        << DrawingRecord{{drawing(1, 0, DrawingEnd::Whole), whole}} << false;
    QTest::newRow("its parent itself")
        << DrawingRecord{{drawing(0, 0, DrawingEnd::Whole)}} << false;
    QTest::newRow("nested places going back")
        << DrawingRecord{{whole, drawing(0, 5, DrawingEnd::Whole),
                          drawing(0, 3, DrawingEnd::Whole)}}
        << false;
    // Event 1 has no parent, so event 0 must have ended before it began, and event 2 cannot be
    // inside event 0.
    QTest::newRow("nested in a drawing that had ended")
        << DrawingRecord{{whole, drawing(-1, 0, DrawingEnd::Whole),
                          drawing(0, 3, DrawingEnd::Whole)}}
        << false;
    // The parent stopped after 4 passes, so nothing can have begun in it at 5.
    QTest::newRow("nested after its drawing stopped")
        << DrawingRecord{{drawing(-1, 0, DrawingEnd::Stopped, 4), drawing(0, 5, DrawingEnd::Whole)}}
        << false;
    // While the first is still running, another could only be nested in it, not follow it with no
    // parent.
    QTest::newRow("a running drawing with one after it")
        << DrawingRecord{{drawing(-1, 0, DrawingEnd::Running), whole}} << false;
    PictureEvent clear = whole;
    clear.kind = PictureEventKind::ClearPlot;
    QTest::newRow("nested in a clear")
        << DrawingRecord{{clear, drawing(0, 0, DrawingEnd::Whole)}} << false;
    // A chain in which event i has event i - 1 as its parent: MostOpenDrawings events, all open at
    // once at the innermost. One more on its end makes the record malformed.
    DrawingRecord deepest{{whole}};
    for (int i = 1; i < int(MostOpenDrawings); ++i)
        deepest.events.push_back(drawing(i - 1, 1, DrawingEnd::Whole));
    QTest::newRow("nested as deep as the window nests") << deepest << true;
    DrawingRecord deeper = deepest;
    deeper.events.push_back(drawing(int(MostOpenDrawings) - 1, 1, DrawingEnd::Whole));
    QTest::newRow("nested deeper") << deeper << false;
    PictureEvent unknown = whole;
    unknown.kind = PictureEventKind(17);
    QTest::newRow("an unknown kind") << DrawingRecord{{unknown}} << false;
}

// A record read from elsewhere may be anything: one that no drawing could have made draws
// nothing at all rather than a picture that never was.
void TestDrawingRecord::recordsThatCannotHaveBeenDrawn() {
    QFETCH(DrawingRecord, record);
    QFETCH(bool, wellFormed);
    QCOMPARE(record.isWellFormed(), wellFormed);
    // Records the calls rather than pixels, so that even drawing in the background's color would
    // be noticed.
    RecordingSurface surface;
    Replay(record, surface);
    // Holds both ways: a malformed record makes no call, not even for the good events before the
    // bad one, and a well-formed one makes at least one.
    QCOMPARE(surface.calls.empty(), !wellFormed);
}

QTEST_MAIN(TestDrawingRecord)
#include "tst_drawingrecord.moc"
