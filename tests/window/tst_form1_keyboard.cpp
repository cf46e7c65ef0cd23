// The window from the keyboard: Enter in a field presses its group's button, Enter on a button
// presses it, and a field the focus leaves shows the beginning of its number.
#include "runtime/events.h"
#include "support/shown_form1.h"
#include "support/typicalfields.h"

#include <memory>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// pressesOf watches each name in this list, so a key that also reaches a wrong button shows up as
// an extra entry. A button missing here could be clicked unnoticed and would get no rows in
// enterOnAButtonPressesIt.
const QStringList Buttons{u"cmd1"_s,     u"cmd2"_s,     u"cmd3"_s, u"cmd4"_s,   u"Command1"_s,
                          u"Command2"_s, u"Command3"_s, u"cmd5"_s, u"cmdExit"_s};
struct EnterKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
// The data functions store an index into this array in their int column "key", so reordering the
// entries is harmless as long as the row names are taken from the same index.
const EnterKey EnterKeys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                              {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};

} // namespace

class TestForm1Keyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Installed once for all rows, the handler only counts, so a press of cmdExit can be
        // checked through m_ends while the test goes on.
        setEndHandler([this] { ++m_ends; });
    }
    void init();
    void cleanup();

    void enterInAFieldPressesItsGroupsButton_data();
    void enterInAFieldPressesItsGroupsButton();
    void enterOnAButtonPressesIt_data();
    void enterOnAButtonPressesIt();
    void aHeldEnterPressesOnce_data();
    void aHeldEnterPressesOnce();
    void enterDuringADrawingRunsNested();
    void fieldsStillTakeTyping();
    void aFieldLeftShowsItsBeginning_data();
    void aFieldLeftShowsItsBeginning();
    void aContextMenuKeepsTheSelection();

private:
    // Presses key on control and tells which buttons were clicked, in order.
    QStringList pressesOf(QWidget* control, const EnterKey& key);

    std::unique_ptr<ShownForm1> m_form;
    int m_ends = 0;
};

void TestForm1Keyboard::init() {
    // The end handler outlives the window, so without this reset the second cmdExit row of
    // enterOnAButtonPressesIt would read 2 instead of 1.
    m_ends = 0;
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->type(TypicalFields);
}

void TestForm1Keyboard::cleanup() {
    // The list belongs to the window, so it is copied before the window goes. The comparison comes
    // last because a failing QCOMPARE returns at once and would leave the old window alive.
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
}

// Connects a recorder to every button, gives the control the focus and sends one press and
// release. A result of exactly one name therefore proves both that the right button was clicked
// and that no other one was.
QStringList TestForm1Keyboard::pressesOf(QWidget* control, const EnterKey& key) {
    QStringList clicked;
    std::vector<std::unique_ptr<QObject>> watchers;
    for (const QString& name : Buttons) {
        auto watcher = std::make_unique<QObject>();
        // The watcher is the connection's context object: when it is destroyed on return, the
        // connection goes too. Otherwise a later click in the same test would write to a clicked
        // list that no longer exists.
        connect(m_form->button(name), &QPushButton::clicked, watcher.get(),
                [&clicked, name] { clicked << name; });
        // Moving the pointer leaves the QObject where it is, so the connection made above stays
        // valid.
        watchers.push_back(std::move(watcher));
    }
    control->setFocus();
    QTest::keyClick(control, key.key, key.modifiers);
    return clicked;
}

void TestForm1Keyboard::enterInAFieldPressesItsGroupsButton_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    const QStringList fields{u"txt2"_s, u"txt3"_s, u"txt5"_s, u"txt6"_s, u"txt7"_s, u"txt8"_s};
    // Six fields with two keys each make 12 rows; txt7 and txt8 expect cmd3, the other four cmd1.
    for (const QString& field : fields)
        for (int key = 0; key < int(std::size(EnterKeys)); ++key)
            QTest::addRow("%s %s", qPrintable(field), EnterKeys[key].name)
                << field << key << (field == u"txt7" || field == u"txt8" ? u"cmd3"_s : u"cmd1"_s);
}

// The same click as the mouse's, so the drawing it runs shows on pic1 as well.
void TestForm1Keyboard::enterInAFieldPressesItsGroupsButton() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(QString, button);
    TextBox* box = m_form->field(field);
    // Taken before the key so that an Enter that edits the field is noticed.
    const QString text = box->text();
    QCOMPARE(pressesOf(box, EnterKeys[key]), QStringList{button});
    QCOMPARE(box->text(), text);
    const QColor drawn = button == u"cmd1" ? QColor(0, 255, 255) : QColor(255, 0, 0);
    const QImage area = m_form->pic1()->snapshot();
    // The points lie on what each button draws: (5.5, 0) is on the t axis, and (4, 4) is on the
    // line, since v0 = 2 and a = 0.5 give 2 + 0.5 * 4 = 4. Other typical values would need another
    // point.
    const QPoint point =
        button == u"cmd1" ? *m_form->pic1()->pixelOf(5.5, 0) : *m_form->pic1()->pixelOf(4, 4);
    QCOMPARE(area.pixelColor(point), drawn);
}

void TestForm1Keyboard::enterOnAButtonPressesIt_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    for (const QString& button : Buttons)
        for (int key = 0; key < int(std::size(EnterKeys)); ++key)
            QTest::addRow("%s %s", qPrintable(button), EnterKeys[key].name) << button << key;
}

void TestForm1Keyboard::enterOnAButtonPressesIt() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QCOMPARE(pressesOf(m_form->button(button), EnterKeys[key]), QStringList{button});
    // The count is compared for the other buttons as well, so none of them may end the program.
    QCOMPARE(m_ends, button == u"cmdExit" ? 1 : 0);
}

void TestForm1Keyboard::aHeldEnterPressesOnce_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("button");
    QTest::newRow("field") << u"txt6"_s << u"cmd1"_s;
    QTest::newRow("button") << u"cmd2"_s << u"cmd2"_s;
}

// The key repeats while it is held; like Space, it presses the button once.
void TestForm1Keyboard::aHeldEnterPressesOnce() {
    QFETCH(QString, control);
    QFETCH(QString, button);
    // Looked up as a plain QWidget because the rows name a field in one case and a button in the
    // other.
    QWidget* widget = m_form->findChild<QWidget*>(control);
    QSignalSpy clicks(m_form->button(button), &QPushButton::clicked);
    widget->setFocus();
    // The first event is the real press and the three after it are auto-repeats, which have to be
    // built by hand because QTest::keyClick sends a press and a release only.
    for (const bool repeated : {false, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, repeated);
        QApplication::sendEvent(widget, &press);
        // Repeats must be accepted too: Qt passes an ignored key event on to the parent widget.
        QVERIFY(press.isAccepted());
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QApplication::sendEvent(widget, &release);
    // Counted after the release, so a button that clicked on the press and again on the release
    // would give 2.
    QCOMPARE(clicks.size(), 1);
}

// Enter arriving while a line is drawn runs its operation at once, nested in the line, as a
// click does: here it hides v0 and a before the line's end is drawn.
void TestForm1Keyboard::enterDuringADrawingRunsNested() {
    // The line is v = 0.005 * t, so at t = 999 it passes through v = 4.995, well inside vMax = 10.
    // That point near the end is the one to probe for whether the line is finished.
    m_form->type({.tMax = u"1000"_s,
                  .tStep = u"100"_s,
                  .vMax = u"10"_s,
                  .vStep = u"2"_s,
                  .v0 = u"0"_s,
                  .a = u"0.005"_s});
    PictureBox* pic1 = m_form->pic1();
    // Declared after hiddenMidLine's users' inputs and destroyed before them or with them at
    // return, the watcher ends the connection on every way out, including a failed check.
    QObject watcher;
    bool hiddenMidLine = false;
    connect(m_form->button(u"Command2"_s), &QPushButton::clicked, &watcher, [&] {
        const QImage area = pic1->snapshot();
        // All three must hold inside the nested click: txt7 is already concealed, the line's start
        // is red and its end is still white. The first relies on the window's own handler running
        // earlier; Qt calls slots in the order they were connected.
        hiddenMidLine = m_form->field(u"txt7"_s)->isConcealed() &&
                        area.pixelColor(*pic1->pixelOf(0, 0)) == QColor(255, 0, 0) &&
                        area.pixelColor(*pic1->pixelOf(999, 4.995)) == QColor(255, 255, 255);
    });
    // Posted, not sent, so the key waits in the queue until events are processed during the
    // drawing that cmd3 starts. The queue owns the event and deletes it, hence the new.
    QCoreApplication::postEvent(m_form->button(u"Command2"_s),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    m_form->click(u"cmd3"_s);
    QVERIFY(hiddenMidLine);
    // After the nested operation returns, the interrupted line must still be drawn to its end.
    QCOMPARE(pic1->snapshot().pixelColor(*pic1->pixelOf(999, 4.995)), QColor(255, 0, 0));
}

void TestForm1Keyboard::fieldsStillTakeTyping() {
    TextBox* txt3 = m_form->field(u"txt3"_s);
    txt3->setFocus();
    txt3->selectAll();
    // The text goes from «2,5» to «2,» with Backspace, and Home then puts the minus in front:
    // «-2,».
    QTest::keyClicks(txt3, u"2,5"_s);
    QTest::keyClick(txt3, Qt::Key_Backspace);
    QTest::keyClick(txt3, Qt::Key_Home);
    QTest::keyClick(txt3, Qt::Key_Minus);
    QCOMPARE(txt3->text(), u"-2,"_s);
}

void TestForm1Keyboard::aFieldLeftShowsItsBeginning_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Tab") << u"Tab"_s;
    QTest::newRow("click on another field") << u"click"_s;
    QTest::newRow("Enter, then a button's click") << u"Enter"_s;
}

// «1000000» typed into the 41-pixel txt2 runs off its right edge, and the field shows its end,
// «0000», while it has the focus; left, it shows «1000» again, as a field that was never
// scrolled does.
void TestForm1Keyboard::aFieldLeftShowsItsBeginning() {
    QFETCH(QString, how);
    TextBox* txt2 = m_form->field(u"txt2"_s);
    txt2->setFocus();
    txt2->clear();
    QTest::keyClicks(txt2, u"1000000"_s);
    QCOMPARE(txt2->cursorPosition(), 7);

    // A reference field with the same geometry, font, alignment and text. It never gets the focus,
    // so its pictures hold no caret, and being a local it is destroyed before cleanup deletes the
    // parent.
    TextBox unscrolled(txt2->parentWidget());
    unscrolled.setGeometry(txt2->geometry());
    unscrolled.setFont(txt2->font());
    unscrolled.setAlignment(txt2->alignment());
    unscrolled.setText(txt2->text());
    unscrolled.end(false);
    const QImage end = unscrolled.grab().toImage();
    unscrolled.home(false);
    const QImage beginning = unscrolled.grab().toImage();
    // If the whole number fitted, both pictures would be equal and the last comparison would prove
    // nothing.
    QVERIFY2(beginning != end, "the text fits the field");

    if (how == u"Tab")
        QTest::keyClick(txt2, Qt::Key_Tab);
    else if (how == u"click")
        QTest::mouseClick(m_form->field(u"txt5"_s), Qt::LeftButton);
    else {
        QTest::keyClick(txt2, Qt::Key_Return);
        // The focus is checked only after this second step, a click on another button.
        m_form->click(u"cmd2"_s);
    }
    QVERIFY(!txt2->hasFocus());
    QCOMPARE(txt2->cursorPosition(), 0);
    QCOMPARE(txt2->text(), u"1000000"_s);
    QCOMPARE(txt2->grab().toImage(), beginning);
}

// A context menu takes the focus for a moment; its Copy needs the selection to stay.
void TestForm1Keyboard::aContextMenuKeepsTheSelection() {
    TextBox* txt5 = m_form->field(u"txt5"_s);
    txt5->setFocus();
    txt5->setText(u"1234567"_s);
    txt5->selectAll();
    // The event is sent straight to the field without moving the real focus, so only the field's
    // reaction to this reason is tested.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(txt5, &popup);
    QCOMPARE(txt5->selectedText(), u"1234567"_s);
}

QTEST_MAIN(TestForm1Keyboard)
#include "tst_form1_keyboard.moc"
