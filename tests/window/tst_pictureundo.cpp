// Undo and Redo through the window: each command taken back to the pixels and texts of before and
// done again to those of after, also in the middle of a drawing; the keys; hidden values unshown.
#include "runtime/events.h"
#include "support/pixels.h"
#include "support/shown_form1.h"
#include "window/graph/displacement/displacementmenu.h"

#include <memory>
#include <QAction>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const FieldTexts Typical{u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"2"_s, u"0.5"_s};

// What the user sees of the document: the picture with its shading, and the six texts.
struct Seen {
    QImage picture;
    FieldTexts fields;
};

} // namespace

class TestPictureUndo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_form.reset(); }

    void eachCommandUndoneAndRedone_data();
    void eachCommandUndoneAndRedone();
    void typingIsNotTakenBack();
    void aNewCommandEmptiesRedo();
    void hiddenValuesStayHidden();
    void undoDuringALongDrawing();
    void aLongPictureComesBackExactly();
    void keysGoToAFieldWithAnEditOfItsOwn_data();
    void keysGoToAFieldWithAnEditOfItsOwn();
    void aDocumentSetIsOneCommand();

private:
    Seen seen() const { return {m_form->pic1()->composedSnapshot(), m_form->fieldTexts()}; }
    void drawTypical() {
        m_form->type(Typical);
        for (const QString& button : {u"cmd1"_s, u"Command1"_s, u"cmd3"_s})
            m_form->click(button);
    }
    DisplacementMenu& displacement() const { return *m_form->findChild<DisplacementMenu*>(); }
    void undo() { m_form->undoAction().trigger(); }
    void redo() { m_form->redoAction().trigger(); }

    std::unique_ptr<ShownForm1> m_form;
};

void TestPictureUndo::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestPictureUndo::eachCommandUndoneAndRedone_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"cmd1", "Command1", "cmd3", "cmd4", "cmd2", "cmd5", "displacement",
                                "no displacement", "other erasing"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void TestPictureUndo::eachCommandUndoneAndRedone() {
    QFETCH(QString, command);
    drawTypical();
    if (command == u"no displacement")
        displacement().show(m_form->velocityLines().last()->values, {0, 4});
    // Other axes and another line, so that drawing again is not drawing the same over itself.
    m_form->type({u"8"_s, u"1"_s, u"6"_s, u"1"_s, u"1"_s, u"0.25"_s});
    const Seen before = seen();
    QVERIFY(!m_form->redoAction().isEnabled());
    if (command == u"displacement") {
        emit displacement().commandStarting();
        displacement().show(m_form->velocityLines().last()->values, {1, 3});
    } else if (command == u"no displacement") {
        displacement().removeAction().trigger();
    } else if (command == u"other erasing") {
        m_form->click(u"cmd4"_s);
    } else {
        m_form->click(command);
    }
    const Seen after = seen();
    QVERIFY(after.picture != before.picture || after.fields != before.fields);

    undo();
    QTRY_VERIFY(seen().picture == before.picture);
    QCOMPARE(seen().fields, before.fields);
    QVERIFY(m_form->redoAction().isEnabled());
    redo();
    QTRY_VERIFY(seen().picture == after.picture);
    QCOMPARE(seen().fields, after.fields);
    // And back once more, from what Redo made.
    undo();
    QTRY_VERIFY(seen().picture == before.picture);
}

// Undoing a drawing gives back its picture, not the fields typed since.
void TestPictureUndo::typingIsNotTakenBack() {
    drawTypical();
    m_form->type({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s});
    const FieldTexts typed = m_form->fieldTexts();
    undo();
    QCOMPARE(m_form->fieldTexts(), typed);
    redo();
    QCOMPARE(m_form->fieldTexts(), typed);
}

void TestPictureUndo::aNewCommandEmptiesRedo() {
    drawTypical();
    undo();
    QVERIFY(m_form->redoAction().isEnabled());
    m_form->click(u"cmd2"_s);
    QVERIFY(!m_form->redoAction().isEnabled());
    // The clear undone: a screen reader is told of the axes and the grid back on the picture.
    undo();
    const QString description = m_form->pic1()->accessibleDescription();
    QVERIFY2(description.contains(u"оси"_s) && description.contains(u"сетка"_s),
             qPrintable(description));
    // The two drawings left undone too leave the blank area and nothing more to undo.
    undo();
    undo();
    QVERIFY(!m_form->undoAction().isEnabled());
    QVERIFY(isFilledWith(m_form->pic1()->snapshot(), White));
}

// Neither Undo nor Redo shows hidden values: texts come back into fields still hidden, and a line
// drawn hidden comes back concealed.
void TestPictureUndo::hiddenValuesStayHidden() {
    m_form->type(Typical);
    m_form->click(u"Command2"_s);
    m_form->click(u"cmd3"_s);
    m_form->click(u"cmd5"_s);
    undo();
    QCOMPARE(m_form->fieldTexts(), Typical);
    for (const QString& name : {u"txt7"_s, u"txt8"_s})
        QVERIFY(m_form->field(name)->isConcealed());
    QVERIFY(m_form->velocityLines().isConcealed(*m_form->velocityLines().last()));
    undo();
    redo();
    QVERIFY(m_form->velocityLines().isConcealed(*m_form->velocityLines().last()));
    // Shown once, the line is given away in every step, as it is on the picture.
    m_form->click(u"cmd1"_s);
    m_form->click(u"Command3"_s);
    undo();
    QVERIFY(!m_form->velocityLines().isConcealed(*m_form->velocityLines().last()));
}

// One Undo in the middle of a drawing stops it and takes back the last command started; Redo
// brings back what it had drawn.
void TestPictureUndo::undoDuringALongDrawing() {
    m_form->type(Typical);
    m_form->click(u"cmd1"_s);
    const QImage axes = seen().picture;
    QImage whenUndone;
    QVERIFY(m_form->plotLongLineWith([&] {
        whenUndone = seen().picture;
        undo();
    }));
    QCOMPARE(RunningDrawings(), 0);
    QVERIFY(seen().picture == axes);
    redo();
    QVERIFY(seen().picture == whenUndone);
    QVERIFY(whenUndone != axes);
}

// A picture that took long to draw comes back from its pixels kept, the same to the pixel.
void TestPictureUndo::aLongPictureComesBackExactly() {
    m_form->type({u"20000"_s, u"1"_s, u"10"_s, u"2"_s, u"1"_s, u"0.0004"_s});
    m_form->click(u"cmd1"_s);
    const QImage longAxes = seen().picture;
    m_form->click(u"cmd3"_s);
    const QImage withLine = seen().picture;
    undo();
    QVERIFY(seen().picture == longAxes);
    redo();
    QVERIFY(seen().picture == withLine);
    QVERIFY(m_form->pic1()->isReadable());
}

void TestPictureUndo::keysGoToAFieldWithAnEditOfItsOwn_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("pictureUndone");
    QTest::newRow("the area") << u"pic1"_s << true;
    QTest::newRow("a field typed into") << u"typed"_s << false;
    QTest::newRow("a field with nothing to undo") << u"untouched"_s << true;
    QTest::newRow("a hidden field typed into") << u"hidden"_s << true;
}

void TestPictureUndo::keysGoToAFieldWithAnEditOfItsOwn() {
    QFETCH(QString, where);
    QFETCH(bool, pictureUndone);
    drawTypical();
    const QImage drawn = seen().picture;
    TextBox* txt8 = m_form->field(u"txt8"_s);
    if (where == u"hidden")
        m_form->click(u"Command2"_s);
    QWidget* target = where == u"pic1" ? static_cast<QWidget*>(m_form->pic1()) : txt8;
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    if (where != u"untouched" && where != u"pic1")
        QTest::keyClicks(txt8, u"7"_s);
    const QString text = txt8->text();
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(seen().picture != drawn, pictureUndone);
    if (where == u"typed")
        QCOMPARE(txt8->text(), u"0.5"_s);
    else
        QCOMPARE(txt8->text(), text);
    if (pictureUndone) {
        QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(seen().picture == drawn);
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(seen().picture == drawn);
    }
}

// Setting a whole document draws its picture, puts its texts in the fields, and is taken back by
// one Undo.
void TestPictureUndo::aDocumentSetIsOneCommand() {
    drawTypical();
    displacement().show(m_form->velocityLines().last()->values, {0, 4});
    const Document document = m_form->document();
    const Seen typical = seen();

    ShownForm1 other;
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.type({u"5"_s, u"1"_s, u"5"_s, u"1"_s});
    other.click(u"cmd1"_s);
    const QImage before = other.pic1()->composedSnapshot();
    other.setDocument(document);
    QVERIFY(other.pic1()->composedSnapshot() == typical.picture);
    QCOMPARE(other.fieldTexts(), typical.fields);
    QCOMPARE(other.document(), document);
    other.undoAction().trigger();
    QVERIFY(other.pic1()->composedSnapshot() == before);
    QCOMPARE(other.fieldTexts().tMax, u"5"_s);
}

QTEST_MAIN(TestPictureUndo)
#include "tst_pictureundo.moc"
