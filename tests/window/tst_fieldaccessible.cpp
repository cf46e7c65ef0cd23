// What assistive technology reads of the window's fields, through the interfaces Qt hands to
// AT-SPI: a hidden v0 or a reads as an empty password field, and nothing can be moved, selected or
// edited in it from there. (No event flows on the offscreen platform: what the fields send is
// checked end to end, by an AT-SPI listener and by Orca.)
#include "support/shown_form1.h"

#include <memory>
#include <QAccessible>
#include <QTest>

using namespace Qt::StringLiterals;

class TestFieldAccessible : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_form.reset(); }

    void hiddenFieldReadsAsEmpty_data();
    void hiddenFieldReadsAsEmpty();
    void editsExactlyItsRange_data();
    void editsExactlyItsRange();

private:
    TextBox* v0() const { return m_form->field(u"txt7"_s); }

    std::unique_ptr<ShownForm1> m_form;
};

void TestFieldAccessible::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    v0()->setFocus();
    QTRY_VERIFY(v0()->hasFocus());
    QTest::keyClicks(v0(), u"7,3"_s);
}

void TestFieldAccessible::hiddenFieldReadsAsEmpty_data() {
    QTest::addColumn<bool>("hidden");
    QTest::newRow("shown") << false;
    QTest::newRow("hidden") << true;
}

// With part of the text selected and the caret after it.
void TestFieldAccessible::hiddenFieldReadsAsEmpty() {
    QFETCH(bool, hidden);
    if (hidden)
        m_form->click(u"Command2"_s);
    v0()->setSelection(1, 2);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(v0());
    QVERIFY(field && field->textInterface());
    QAccessibleTextInterface* text = field->textInterface();
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    const QList<QVariant> read{text->text(0, -1),
                               text->characterCount(),
                               text->cursorPosition(),
                               text->selectionCount(),
                               start,
                               end,
                               field->text(QAccessible::Value),
                               text->characterRect(1).isEmpty()};
    const QList<QVariant> expected =
        hidden ? QList<QVariant>{QString(), 0, 0, 0, 0, 0, QString(), true}
               : QList<QVariant>{u"7,3"_s, 3, 3, 1, 1, 3, u"7,3"_s, false};
    QCOMPARE(read, expected);
    QCOMPARE(field->state().passwordEdit, hidden);
    QCOMPARE(field->role(), QAccessible::EditableText);
    QCOMPARE(field->text(QAccessible::Name), u"Начальная скорость v0, м/с"_s);

    // Nothing through the other ways in either: moving the caret or selecting does nothing.
    text->setCursorPosition(1);
    text->setSelection(0, 0, 2);
    QCOMPARE(v0()->selectedText(), hidden ? u",3"_s : u"7,"_s);
    field->editableTextInterface()->insertText(0, u"1"_s);
    QCOMPARE(v0()->text(), hidden ? u"7,3"_s : u"17,3"_s);
}

void TestFieldAccessible::editsExactlyItsRange_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("inserted"); // empty: deleteText
    QTest::addColumn<QString>("shown");    // after the edit in a shown field
    // Offsets beyond the text are clamped to it, as GTK's own fields do; the caret stays at 0.
    QTest::newRow("an empty range") << 1 << 1 << QString() << u"12,5"_s;
    QTest::newRow("beyond the end") << 10 << 12 << QString() << u"12,5"_s;
    QTest::newRow("the first character") << 0 << 1 << QString() << u"2,5"_s;
    QTest::newRow("to beyond the end") << 2 << 10 << QString() << u"12"_s;
    QTest::newRow("to the end, as -1") << 1 << -1 << QString() << u"1"_s;
    QTest::newRow("before the start") << -3 << 2 << QString() << u",5"_s;
    QTest::newRow("replaced") << 1 << 3 << u"0"_s << u"105"_s;
    QTest::newRow("inserted, not at the caret") << 2 << 2 << u"0"_s << u"120,5"_s;
    QTest::newRow("inserted beyond the end") << 10 << 10 << u"7"_s << u"12,57"_s;
}

// Assistive technology that types (an on-screen keyboard, dictation) edits by offsets, wherever
// the caret stands; a hidden field refuses every edit.
void TestFieldAccessible::editsExactlyItsRange() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, inserted);
    QFETCH(QString, shown);
    for (const bool hidden : {false, true}) {
        v0()->setText(u"12,5"_s);
        v0()->setCursorPosition(0);
        m_form->click(hidden ? u"Command2"_s : u"Command3"_s);
        QAccessibleEditableTextInterface* edit =
            QAccessible::queryAccessibleInterface(v0())->editableTextInterface();
        QVERIFY(edit);
        if (inserted.isEmpty())
            edit->deleteText(start, end);
        else
            edit->replaceText(start, end, inserted);
        QCOMPARE(v0()->text(), hidden ? u"12,5"_s : shown);
    }
}

QTEST_MAIN(TestFieldAccessible)
#include "tst_fieldaccessible.moc"
