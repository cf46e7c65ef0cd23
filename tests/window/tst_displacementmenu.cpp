// The displacement in the real window: pic1's menu items and when they can be chosen, the dialog
// opened with the mouse or the keyboard and which line it takes, its refusals, the shading through
// the record of lines (erasing, both clears, a new one), and the quiz while v0 and a are hidden,
// on the picture and in what a screen reader is told.
#include "support/pixels.h"
#include "support/shown_form1.h"
#include "window/graph/displacement/displacementdialog.h"
#include "window/graph/displacement/displacementmenu.h"
#include "window/graph/readout/readout.h"
#include "window/picture/picturemenu.h"

#include <memory>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr QRgb Above = 0xFFFFC0C0;
const QString NoLineYet = u"Сначала постройте график скорости"_s;

// One step of a use: the v0 and a typed (kept when empty), then the button clicked.
struct Step {
    QString v0;
    QString a;
    QString button;
};
using Steps = QList<Step>;

bool anyPixel(const QImage& image, QRgb rgb) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == rgb)
                return true;
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class TestDisplacementMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void itemsFollowThePicturesOwn();
    void menuOpensTheDialogAtThePointersTimeOrTheLinesEnd_data();
    void menuOpensTheDialogAtThePointersTimeOrTheLinesEnd();
    void nearestLineOrTheLastDrawn();
    void theDialogNamesTheLineAndOffersTheOthers();
    void refusalWarnsAndShadesNothing();
    void shadingFollowsTheRecordOfLines_data();
    void shadingFollowsTheRecordOfLines();
    void quizWhileTheValuesAreHidden();
    void halvingTheIntervalFindsNoTurn();

private:
    void drawLine(const QString& v0, const QString& a);
    QMenu* openMenu() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    // The dialog runs as the runner given; the moments it was opened with are kept.
    void answerDialogWith(const QString& from, const QString& to);
    QStringList shownText() const {
        const auto& shading = m_displacement->layer().shading();
        return shading ? shading->text : QStringList();
    }

    std::unique_ptr<ShownForm1> m_form;
    PictureBox* m_pic1 = nullptr;
    DisplacementMenu* m_displacement = nullptr;
    // What the last dialog opened with, and the warnings it gave.
    QString m_offeredFrom, m_offeredTo;
    double m_offeredTMax = -1;
    QStringList m_warnings;
};

void TestDisplacementMenu::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_pic1 = m_form->pic1();
    m_displacement = m_form->findChild<DisplacementMenu*>();
    QVERIFY(m_displacement);
    m_form->type({u"10"_s, u"2"_s, u"10"_s, u"2"_s});
    m_form->click(u"cmd1"_s);
    m_form->click(u"Command1"_s);
    m_warnings.clear();
    m_offeredFrom.clear();
    m_offeredTo.clear();
    m_offeredTMax = -1;
}

void TestDisplacementMenu::cleanup() {
    if (QMenu* menu = openMenu())
        menu->close();
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
}

void TestDisplacementMenu::drawLine(const QString& v0, const QString& a) {
    if (!v0.isEmpty())
        m_form->field(u"txt7"_s)->setText(v0);
    if (!a.isEmpty())
        m_form->field(u"txt8"_s)->setText(a);
    m_form->click(u"cmd3"_s);
}

void TestDisplacementMenu::answerDialogWith(const QString& from, const QString& to) {
    m_displacement->setDialogRunner([=, this](DisplacementDialog& dialog) {
        m_offeredFrom = dialog.fromField().text();
        m_offeredTo = dialog.toField().text();
        dialog.setWarningReporter([this](const QString& message) { m_warnings << message; });
        dialog.fromField().setText(from);
        dialog.toField().setText(to);
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
}

// After the picture's items and a separator; «Перемещение…» says why it cannot be chosen before
// there is a line, «Убрать перемещение» only once there is a shading.
void TestDisplacementMenu::itemsFollowThePicturesOwn() {
    PictureMenu* pictureMenu = m_form->findChild<PictureMenu*>();
    QStringList texts;
    for (const QAction* action : pictureMenu->menu().actions())
        texts << (action->isSeparator() ? u"—"_s : action->text());
    QCOMPARE(texts, (QStringList{u"&Отменить"_s, u"Пов&торить"_s, u"Убрать &эту линию"_s, u"—"_s,
                                 u"&Копировать рисунок"_s, u"Сохранить &рисунок…"_s,
                                 u"Сохранить рисунок &SVG…"_s, u"&Печать…"_s, u"—"_s,
                                 u"Перемещение…"_s, u"Убрать перемещение"_s}));
    QVERIFY(pictureMenu->menu().toolTipsVisible());

    QAction& ask = m_displacement->askAction();
    QAction& remove = m_displacement->removeAction();
    QVERIFY(!ask.isEnabled());
    QCOMPARE(ask.toolTip(), NoLineYet);
    QVERIFY(!remove.isEnabled());

    drawLine(u"2"_s, u"0,5"_s);
    QVERIFY(ask.isEnabled());
    QVERIFY(ask.toolTip() != NoLineYet);
    QVERIFY(!remove.isEnabled());
    answerDialogWith(u"0"_s, u"4"_s);
    ask.trigger();
    QVERIFY(remove.isEnabled());
    remove.trigger();
    QVERIFY(!m_displacement->layer().shading());

    m_form->click(u"cmd2"_s);
    QVERIFY(!ask.isEnabled());
    QCOMPARE(ask.toolTip(), NoLineYet);
}

void TestDisplacementMenu::menuOpensTheDialogAtThePointersTimeOrTheLinesEnd_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("offeredTo");
    QTest::newRow("right click at t = 4") << u"right click"_s << u"read-out"_s;
    QTest::newRow("Menu key") << u"Menu key"_s << u"10"_s;
    QTest::newRow("Shift+F10") << u"Shift+F10"_s << u"10"_s;
    QTest::newRow("Shift+F10 after moving the crosshair") << u"crosshair"_s << u"read-out"_s;
}

// «от t =» offers 0 and «до t =» the pointer's t as the read-out shows it, or from the keyboard
// the crosshair's once it has left t = 0, else the line's tMax; choosing the item shades what the
// dialog was answered with.
void TestDisplacementMenu::menuOpensTheDialogAtThePointersTimeOrTheLinesEnd() {
    QFETCH(QString, how);
    QFETCH(QString, offeredTo);
    drawLine(u"2"_s, u"0,5"_s);
    const QPoint devicePixel = *m_pic1->pixelOf(4, 3);
    const QPoint pointer = (QPointF(devicePixel) / m_pic1->devicePixelRatioF()).toPoint();
    QString readOut;
    if (how == u"right click") {
        QTest::mouseMove(m_form->windowHandle(), m_pic1->mapTo(m_form.get(), pointer));
        // What the read-out under the area shows for the pointer, before the menu covers it.
        readOut = m_form->findChild<ReadOut*>()->text();
        QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {},
                          m_pic1->mapTo(m_form.get(), pointer));
    } else if (how == u"Menu key") {
        m_pic1->setFocus();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, m_pic1->rect().center(),
                                m_pic1->mapToGlobal(m_pic1->rect().center()));
        QApplication::sendEvent(m_pic1, &event);
    } else {
        m_pic1->setFocus();
        if (how == u"crosshair") {
            for (int i = 0; i < 10; ++i)
                QTest::keyClick(m_pic1, Qt::Key_Right, Qt::ShiftModifier);
            readOut = m_form->findChild<ReadOut*>()->text();
        }
        QTest::keyClick(m_pic1, Qt::Key_F10, Qt::ShiftModifier);
    }
    QTRY_VERIFY(openMenu());
    answerDialogWith(u"0"_s, u"4"_s);
    QMenu* menu = openMenu();
    // Up from the top reaches the last item that can be chosen.
    QTest::keyClick(menu, Qt::Key_Up);
    QCOMPARE(menu->activeAction(), &m_displacement->askAction());
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!openMenu());
    QCOMPARE(m_offeredFrom, u"0"_s);
    if (offeredTo == u"read-out"_s) {
        // The t the read-out showed, to the same decimals.
        offeredTo = readOut.section(u' ', 2, 2);
        // At t = 4 under the mouse; ten Shift+Right from t = 0 for the crosshair.
        QVERIFY2(offeredTo.startsWith(how == u"crosshair" ? u"0,"_s : u"4,0"_s) ||
                     (how == u"crosshair" && offeredTo.startsWith(u"1,"_s)),
                 qPrintable(readOut));
    }
    QCOMPARE(m_offeredTo, offeredTo);
    QCOMPARE(shownText().value(1), u"s = v0·t + a·t²/2 = 2·4 + 0,5·4²/2 = 12 м"_s);
}

// The line nearest the pointer, or the crosshair, in pixels; without either, the line drawn last.
void TestDisplacementMenu::nearestLineOrTheLastDrawn() {
    drawLine(u"2"_s, u"0,5"_s);
    drawLine(u"8"_s, u"-0,5"_s);
    answerDialogWith(u"0"_s, u"2"_s);

    m_displacement->askFromKeyboard(std::nullopt);
    QCOMPARE(m_displacement->layer().shading()->line.v0, 8.0);
    QCOMPARE(m_offeredTo, u"10"_s);

    // At t = 3 the lines run at 3,5 and 6,5: 4 is nearer the first.
    m_displacement->askAtPointer(QPointF(3, 4));
    QCOMPARE(m_displacement->layer().shading()->line.v0, 2.0);
    QVERIFY2(QRegularExpression(u"^3,00+$"_s).match(m_offeredTo).hasMatch(),
             qPrintable(m_offeredTo));
    m_displacement->askAtPointer(QPointF(3, 5.5));
    QCOMPARE(m_displacement->layer().shading()->line.v0, 8.0);

    // The crosshair picks the line as the pointer does, and moves «до».
    m_displacement->askFromKeyboard(m_pic1->pixelOf(3, 4));
    QCOMPARE(m_displacement->layer().shading()->line.v0, 2.0);
    QVERIFY2(QRegularExpression(u"^3,00+$"_s).match(m_offeredTo).hasMatch(),
             qPrintable(m_offeredTo));
    m_displacement->askFromKeyboard(m_pic1->pixelOf(3, 5.5));
    QCOMPARE(m_displacement->layer().shading()->line.v0, 8.0);
    // At its start, t = 0, it says nothing of the interval's end.
    m_displacement->askFromKeyboard(m_pic1->pixelOf(0, 0));
    QCOMPARE(m_offeredTo, u"10"_s);

    // Before every line's t the pointer still picks the nearest line, to its end.
    m_displacement->askAtPointer(QPointF(-0.5, 7));
    QCOMPARE(m_displacement->layer().shading()->line.v0, 8.0);
    QCOMPARE(m_offeredTo, u"10"_s);
}

// With two lines the dialog names the one it takes, by the number the picture shows, and takes
// another when the user chooses it, within that line's own tMax; with one it asks nothing of lines.
void TestDisplacementMenu::theDialogNamesTheLineAndOffersTheOthers() {
    drawLine(u"2"_s, u"0,5"_s);
    QStringList offered;
    int current = -2;
    bool shown = true;
    const auto runWith = [&](int choose, const QString& to) {
        m_displacement->setDialogRunner([&, choose, to](DisplacementDialog& dialog) {
            shown = dialog.lineField().isVisibleTo(&dialog);
            offered.clear();
            for (int i = 0; i < dialog.lineField().count(); ++i)
                offered << dialog.lineField().itemText(i);
            current = dialog.lineField().currentIndex();
            dialog.setWarningReporter([this](const QString& message) { m_warnings << message; });
            if (choose >= 0)
                dialog.lineField().setCurrentIndex(choose);
            dialog.toField().setText(to);
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
    };
    runWith(-1, u"2"_s);
    m_displacement->askAtPointer(QPointF(3, 3.5));
    QVERIFY(!shown);
    QCOMPARE(m_displacement->layer().shading()->line.v0, 2.0);

    m_form->field(u"txt2"_s)->setText(u"5"_s);
    drawLine(u"8"_s, u"-0,5"_s);
    runWith(1, u"4"_s);
    m_displacement->askAtPointer(QPointF(3, 3.5));
    QVERIFY(shown);
    QCOMPARE(offered,
             (QStringList{u"1: v0 = 2 м/с, a = 0,5 м/с²"_s, u"2: v0 = 8 м/с, a = −0,5 м/с²"_s}));
    QCOMPARE(current, 0);
    QCOMPARE(m_displacement->layer().shading()->line.v0, 8.0);
    // The second line ends at 5 s: «до» 7 fits the first but not it.
    m_warnings.clear();
    runWith(1, u"7"_s);
    m_displacement->askAtPointer(QPointF(3, 3.5));
    QCOMPARE(m_warnings.size(), 1);
    QVERIFY2(m_warnings.first().contains(u"от 0 до 5"_s), qPrintable(m_warnings.first()));
    runWith(0, u"7"_s);
    m_displacement->askAtPointer(QPointF(3, 6.5));
    QCOMPARE(current, 1);
    QCOMPARE(m_displacement->layer().shading()->line.v0, 2.0);
}

// The dialog stays open on a refusal, names the field and shades nothing until it is put right.
void TestDisplacementMenu::refusalWarnsAndShadesNothing() {
    drawLine(u"2"_s, u"0,5"_s);
    const QImage before = m_pic1->composedSnapshot();
    bool stayedOpen = false, backInTheField = false;
    m_displacement->setDialogRunner([&](DisplacementDialog& dialog) -> bool {
        dialog.setWarningReporter([this](const QString& message) { m_warnings << message; });
        dialog.toField().setText(u"12"_s);
        dialog.accept();
        stayedOpen = dialog.result() != QDialog::Accepted && !dialog.interval();
        backInTheField = dialog.toField().hasFocus() || dialog.focusWidget() == &dialog.toField();
        return false;
    });
    m_displacement->askFromKeyboard(std::nullopt);
    QVERIFY(stayedOpen);
    QVERIFY(backInTheField);
    QCOMPARE(m_warnings.size(), 1);
    QVERIFY2(m_warnings[0].contains(u"«до t =»"_s), qPrintable(m_warnings[0]));
    QVERIFY(!m_displacement->layer().shading());
    QCOMPARE(m_pic1->composedSnapshot(), before);

    answerDialogWith(u"4"_s, u"2"_s);
    m_displacement->askFromKeyboard(std::nullopt);
    QCOMPARE(m_warnings.size(), 2);
    QVERIFY(!m_displacement->layer().shading());
}

void TestDisplacementMenu::shadingFollowsTheRecordOfLines_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<bool>("shaded");
    QTest::newRow("nothing more") << Steps{} << true;
    QTest::newRow("the line's «Очистить»") << Steps{{{}, {}, u"cmd4"_s}} << false;
    QTest::newRow("«Очистить» with other values") << Steps{{u"3"_s, {}, u"cmd4"_s}} << true;
    QTest::newRow("«Очистить» beside the axes") << Steps{{{}, {}, u"cmd2"_s}} << false;
    QTest::newRow("«Очистить все»") << Steps{{{}, {}, u"cmd5"_s}} << false;
    QTest::newRow("another line drawn") << Steps{{u"5"_s, u"0"_s, u"cmd3"_s}} << true;
    QTest::newRow("another line drawn and erased")
        << Steps{{u"5"_s, u"0"_s, u"cmd3"_s}, {{}, {}, u"cmd4"_s}} << true;
    QTest::newRow("the same line drawn again") << Steps{{{}, {}, u"cmd3"_s}} << true;
}

// A shading goes with its line and with the picture, and with nothing else.
void TestDisplacementMenu::shadingFollowsTheRecordOfLines() {
    QFETCH(Steps, steps);
    QFETCH(bool, shaded);
    drawLine(u"2"_s, u"0,5"_s);
    answerDialogWith(u"0"_s, u"4"_s);
    m_displacement->askFromKeyboard(std::nullopt);
    QVERIFY(m_displacement->layer().shading());
    for (const Step& step : steps) {
        if (!step.v0.isEmpty())
            m_form->field(u"txt7"_s)->setText(step.v0);
        if (!step.a.isEmpty())
            m_form->field(u"txt8"_s)->setText(step.a);
        m_form->click(step.button);
    }
    QCOMPARE(m_displacement->layer().shading().has_value(), shaded);
    QCOMPARE(anyPixel(m_pic1->composedSnapshot(), Above), shaded);
    QCOMPARE(m_displacement->removeAction().isEnabled(), shaded);
    if (shaded)
        QCOMPARE(m_displacement->layer().shading()->line.v0, 2.0);

    // A new one takes the place of the old.
    if (!m_form->velocityLines().isEmpty()) {
        answerDialogWith(u"1"_s, u"2"_s);
        m_displacement->askFromKeyboard(std::nullopt);
        QCOMPARE(shownText().value(0), u"Перемещение от 1 до 2 с:"_s);
    }
}

// Hidden while drawn, or hidden now: «?» on the picture and to a screen reader alike; «Показать»
// gives the numbers, «Скрыть» takes them back.
void TestDisplacementMenu::quizWhileTheValuesAreHidden() {
    m_form->field(u"txt7"_s)->setText(u"2"_s);
    m_form->field(u"txt8"_s)->setText(u"0,5"_s);
    m_form->click(u"Command2"_s);
    drawLine({}, {});
    const QString plainDescription = m_pic1->accessibleDescription();
    answerDialogWith(u"0"_s, u"4"_s);
    m_displacement->askFromKeyboard(std::nullopt);
    const QStringList quiz{u"Перемещение от 0 до 4 с:"_s, u"s = ? м"_s, u"путь l = ? м"_s};
    QCOMPARE(shownText(), quiz);
    const QImage hidden = m_pic1->composedSnapshot();
    const auto description = [this] {
        return QAccessible::queryAccessibleInterface(m_pic1)->text(QAccessible::Description);
    };
    QCOMPARE(description(), plainDescription + u' ' + quiz.join(u' '));
    QVERIFY(!description().contains(u"12"_s));

    m_form->click(u"Command3"_s);
    const QStringList shown{u"Перемещение от 0 до 4 с:"_s,
                            u"s = v0·t + a·t²/2 = 2·4 + 0,5·4²/2 = 12 м"_s};
    QCOMPARE(shownText(), shown);
    QCOMPARE(description(), plainDescription + u' ' + shown.join(u' '));
    QVERIFY(m_pic1->composedSnapshot() != hidden);

    m_form->click(u"Command2"_s);
    QCOMPARE(shownText(), quiz);
    QCOMPARE(m_pic1->composedSnapshot(), hidden);

    // Cleared, the picture tells a screen reader nothing of the displacement.
    m_form->click(u"cmd5"_s);
    QVERIFY(!description().contains(quiz.first()));
}

// v = 3 − t turns at 3 s. Halving the interval on its end, a pupil would learn from the path's
// coming and going on which side of the turn each end lies; hidden, every box reads alike.
void TestDisplacementMenu::halvingTheIntervalFindsNoTurn() {
    m_form->field(u"txt7"_s)->setText(u"3"_s);
    m_form->field(u"txt8"_s)->setText(u"-1"_s);
    m_form->click(u"Command2"_s);
    drawLine({}, {});
    double before = 0.5;
    double after = 10;
    QStringList first;
    for (int halving = 0; halving < 12; ++halving) {
        const double middle = (before + after) / 2;
        answerDialogWith(u"0"_s, QString::number(middle, 'f', 6));
        m_displacement->askFromKeyboard(std::nullopt);
        const QStringList text = shownText().mid(1);
        if (first.isEmpty())
            first = text;
        QCOMPARE(text, first);
        (middle < 3 ? before : after) = middle;
    }
    QCOMPARE(first, (QStringList{u"s = ? м"_s, u"путь l = ? м"_s}));
    QVERIFY(before < 3 && after > 3 && after - before < 0.01);
}

QTEST_MAIN(TestDisplacementMenu)
#include "tst_displacementmenu.moc"
