// The window commands on real fields and a real plotting area, without the window.
#include "runtime/events.h"
#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "support/pixels.h"
#include "window/commands.h"

#include <QEvent>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Records the colors a field shows each time its palette changes, so the order of the steps
// of a command can be read off.
class PaletteLog : public QObject {
public:
    // The watched fields share one list, so the interleaving of txt7 and txt8 is kept and not just
    // each field's own order.
    QStringList entries;

    // The log does not own the field. Qt drops the filter when the log is destroyed, so a log
    // local to one test may go before the fields do.
    void watch(TextBox& field) { field.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends PaletteChange once the new palette is in place, so the colors read below are
        // those after the step, not before it.
        if (event->type() == QEvent::PaletteChange) {
            // The cast relies on watch(), which takes nothing but a TextBox, being the way fields
            // get this filter.
            const auto* field = static_cast<TextBox*>(watched);
            entries << u"%1 %2 on %3"_s.arg(field->objectName(),
                                            field->palette().color(QPalette::Text).name(),
                                            field->palette().color(QPalette::Base).name());
        }
        // False passes the event on to the field, so watching it does not change how it reacts.
        return false;
    }
};

} // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before each test and cleanup() after it, so no test sees the text,
    // colors or drawing of another.
    void init();
    void cleanup();

    void hideThenShowInOrder();
    void hidingTwiceChangesNothingFurther();
    void hiddenFieldsKeepTheirText();
    void clearAllWithHiddenValues();
    void clearPlotKeepsTheWorldWindow();
    void quitEnds();

private:
    void verifyShows(const TextBox& field, Color text, Color background);

    TextBox* field(QStringView name) const;

    // Owns the boxes. fields, txt2, txt7 and txt8 are plain pointers into it, valid until the next
    // init() replaces the boxes.
    std::array<std::unique_ptr<TextBox>, Fields.size()> m_owned;
    FieldBoxes fields{};
    TextBox* txt2 = nullptr;
    TextBox* txt7 = nullptr;
    TextBox* txt8 = nullptr;
    std::unique_ptr<PictureBox> pic1;
};

void TestCommands::init() {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        m_owned[i] = std::make_unique<TextBox>();
        // The name must be set before field() is called below, which searches by it; PaletteLog
        // writes it into its entries too.
        m_owned[i]->setObjectName(Fields[i].control.toString());
        fields[i] = m_owned[i].get();
    }
    txt2 = field(u"txt2");
    txt7 = field(u"txt7");
    txt8 = field(u"txt8");
    pic1 = std::make_unique<PictureBox>();
    pic1->resize(Pic1Size);
    pic1->Cls();
}

TextBox* TestCommands::field(QStringView name) const {
    for (TextBox* box : fields)
        if (box->objectName() == name)
            return box;
    // An unknown name ends the program, so the pointers init() stores are never null.
    qFatal("no field %s", qPrintable(name.toString()));
}

void TestCommands::cleanup() {
    // quitEnds() installs a handler that refers to its own local counter; left in place, it would
    // outlive that counter.
    setEndHandler({});
}

// Compares the colors the field reports and those in its Qt palette, so the two cannot drift
// apart. A failed QCOMPARE leaves this helper alone: the test is marked failed but its next line
// still runs.
void TestCommands::verifyShows(const TextBox& field, Color text, Color background) {
    QCOMPARE(field.foreColor(), text);
    QCOMPARE(field.backColor(), background);
    QCOMPARE(field.palette().color(QPalette::Text), text.toQColor());
    QCOMPARE(field.palette().color(QPalette::Base), background.toQColor());
}

void TestCommands::hideThenShowInOrder() {
    PaletteLog log;
    log.watch(*txt7);
    log.watch(*txt8);

    HideInitialValues(*txt7, *txt8);
    // Both texts change before either background does: silver on white twice, then silver on
    // silver twice.
    QCOMPARE(log.entries,
             (QStringList{u"txt7 #c0c0c0 on #ffffff"_s, u"txt8 #c0c0c0 on #ffffff"_s,
                          u"txt7 #c0c0c0 on #c0c0c0"_s, u"txt8 #c0c0c0 on #c0c0c0"_s}));
    verifyShows(*txt7, Silver, Silver);
    verifyShows(*txt8, Silver, Silver);

    // Without this the second comparison would also see the four entries from hiding.
    log.entries.clear();
    ShowInitialValues(*txt7, *txt8);
    QCOMPARE(log.entries,
             (QStringList{u"txt7 #000000 on #c0c0c0"_s, u"txt8 #000000 on #c0c0c0"_s,
                          u"txt7 #000000 on #ffffff"_s, u"txt8 #000000 on #ffffff"_s}));
    verifyShows(*txt7, Black, White);
    verifyShows(*txt8, Black, White);
}

// Compares the end colors alone, not how many palette changes the repeated calls cause.
void TestCommands::hidingTwiceChangesNothingFurther() {
    HideInitialValues(*txt7, *txt8);
    HideInitialValues(*txt7, *txt8);
    verifyShows(*txt7, Silver, Silver);
    verifyShows(*txt8, Silver, Silver);

    ShowInitialValues(*txt7, *txt8);
    ShowInitialValues(*txt7, *txt8);
    verifyShows(*txt7, Black, White);
    verifyShows(*txt8, Black, White);
}

// Hiding only recolors: what PlotVelocity will read stays, and the fields still take typing.
void TestCommands::hiddenFieldsKeepTheirText() {
    txt7->setText(u"2"_s);
    txt8->setText(u"0.5"_s);
    HideInitialValues(*txt7, *txt8);
    QCOMPARE(txt7->text(), u"2"_s);
    QCOMPARE(txt8->text(), u"0.5"_s);
    QTest::keyClicks(txt7, u"5"_s);
    QCOMPARE(txt7->text(), u"25"_s);
}

void TestCommands::clearAllWithHiddenValues() {
    for (TextBox* box : fields)
        box->setText(u"12"_s);
    pic1->Scale(-1, 10, 10, -1);
    pic1->Line(-1, 0, 10, 0, Cyan);
    pic1->PSet(5, 5, Red);
    HideInitialValues(*txt7, *txt8);

    ClearAll(fields, *pic1);

    for (TextBox* box : fields)
        QVERIFY(box->text().isEmpty());
    // txt2 was never hidden and keeps black on white; txt7 and txt8 are emptied but stay hidden,
    // so clearing must not touch colors.
    verifyShows(*txt2, Black, White);
    verifyShows(*txt7, Silver, Silver);
    verifyShows(*txt8, Silver, Silver);
    QVERIFY(isFilledWith(pic1->snapshot(), White));
}

void TestCommands::clearPlotKeepsTheWorldWindow() {
    pic1->Scale(-1, 10, 10, -1);
    // Taken before clearing, as the place to hold the later point to. In this window (5, 5) lies
    // 6/11 of the way across and 5/11 of the way down.
    const auto middle = pic1->pixelOf(5, 5);
    QVERIFY(middle);
    pic1->Line(-1, 5, 10, 5, Grey);

    ClearPlot(*pic1);
    QVERIFY(isFilledWith(pic1->snapshot(), White));

    // Were the window reset to pixels, (5, 5) would land near the top-left corner.
    pic1->PSet(5, 5, Red);
    QCOMPARE(pic1->snapshot().pixel(*middle), Red.toRgb());
}

void TestCommands::quitEnds() {
    int ends = 0;
    // The handler counts instead of ending the program, so the test can go on and check that
    // Quit() reached it exactly once.
    setEndHandler([&] { ++ends; });
    Quit();
    QCOMPARE(ends, 1);
}

// Widgets need a QApplication, which this main creates. The moc include after it is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
