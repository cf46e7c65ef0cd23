// What a screen reader is told of the drawings in the real window: each drawing's end, in speech
// and braille, never hidden v0 and a, and pic1's description of what is drawn now.
#include "runtime/events.h"
#include "support/shown_form1.h"
#include "window/graph/drawingspeech.h"
#include "window/notification.h"

#include <memory>
#include <QAccessible>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

class TestDrawingSpeech : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_form.reset(); }

    void descriptionSaysWhatIsDrawn_data();
    void descriptionSaysWhatIsDrawn();
    void eachDrawingsEndIsTold();
    void hiddenValuesAreNeverTold();
    void aStoppedDrawingIsToldStopped();
    void notificationCarriesItsTextAsALabel();

private:
    QString description() const {
        return QAccessible::queryAccessibleInterface(m_form->pic1())
            ->text(QAccessible::Description);
    }
    const Notification& notification() const {
        return m_form->findChild<DrawingSpeech*>()->notification();
    }

    std::unique_ptr<ShownForm1> m_form;
};

void TestDrawingSpeech::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->type({u"10"_s, u"2"_s, u"7,5"_s, u"2"_s, u"2"_s, u"0,5"_s});
}

void TestDrawingSpeech::descriptionSaysWhatIsDrawn_data() {
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("drawn");
    const QString axes = u"оси t до 10 с и v до 7,5 м/с с подписями делений"_s;
    QTest::newRow("nothing") << QStringList{} << u"пока ничего не построено"_s;
    QTest::newRow("axes") << QStringList{u"cmd1"_s} << axes;
    QTest::newRow("grid alone") << QStringList{u"Command1"_s} << u"сетка"_s;
    QTest::newRow("one line") << QStringList{u"cmd3"_s} << u"1 красная линия v = v0 + a·t"_s;
    QTest::newRow("everything") << QStringList{u"cmd1"_s, u"Command1"_s, u"cmd3"_s}
                                << axes + u", сетка, 1 красная линия v = v0 + a·t"_s;
    QTest::newRow("line erased") << QStringList{u"cmd1"_s, u"cmd3"_s, u"cmd4"_s} << axes;
    // A t label step of 0 stops the axes after their first line.
    QTest::newRow("axes failed") << QStringList{u"tStep 0"_s, u"cmd1"_s}
                                 << u"пока ничего не построено"_s;
    QTest::newRow("axes failed after whole ones")
        << QStringList{u"cmd1"_s, u"tStep 0"_s, u"cmd1"_s} << axes;
    QTest::newRow("cleared") << QStringList{u"cmd1"_s, u"Command1"_s, u"cmd3"_s, u"cmd2"_s}
                             << u"пока ничего не построено"_s;
    QTest::newRow("all cleared") << QStringList{u"cmd1"_s, u"cmd3"_s, u"cmd5"_s}
                                 << u"пока ничего не построено"_s;
}

void TestDrawingSpeech::descriptionSaysWhatIsDrawn() {
    QFETCH(QStringList, buttons);
    QFETCH(QString, drawn);
    for (const QString& button : buttons) {
        if (button == u"tStep 0"_s)
            m_form->field(u"txt3"_s)->setText(u"0"_s);
        else
            m_form->click(button);
    }
    m_form->failures.clear();
    QCOMPARE(description(), u"График скорости v, м/с, от времени t, с: "_s + drawn + u'.');
}

// The lines are counted as Russian counts them.
void TestDrawingSpeech::eachDrawingsEndIsTold() {
    const auto told = [this] { return notification().text(); };
    QVERIFY(!notification().isVisible());
    m_form->click(u"cmd1"_s);
    QVERIFY(notification().isVisible());
    QCOMPARE(told(), u"Оси построены: t до 10 с, v до 7,5 м/с"_s);
    m_form->click(u"Command1"_s);
    QCOMPARE(told(), u"Сетка построена"_s);
    m_form->click(u"cmd3"_s);
    QCOMPARE(told(), u"График скорости построен: v0 = 2 м/с, a = 0,5 м/с², до t = 10 с"_s);
    for (const auto& [a, lines] : {std::pair{u"1"_s, u"2 красные линии"_s},
                                   {u"-1"_s, u"3 красные линии"_s},
                                   {u"0"_s, u"4 красные линии"_s},
                                   {u"0,25"_s, u"5 красных линий"_s}}) {
        m_form->field(u"txt8"_s)->setText(a);
        m_form->click(u"cmd3"_s);
        QVERIFY2(description().contains(lines), qPrintable(description()));
    }
    m_form->click(u"cmd4"_s);
    QCOMPARE(told(), u"График скорости стёрт"_s);
    QVERIFY(description().contains(u"4 красные линии"_s));

    // A failure is told by its warning alone: no notification comes over it.
    m_form->field(u"txt3"_s)->setText(u"0"_s);
    m_form->click(u"cmd1"_s);
    QCOMPARE(m_form->failures.size(), 1);
    QCOMPARE(told(), u"График скорости стёрт"_s);
    m_form->failures.clear();
}

// Hidden before the line is drawn, or hidden now: neither the notification nor the description
// holds a digit of v0 = 3,4 or a = 0,6 (the axes' own numbers are 10, 2 and 7,5).
void TestDrawingSpeech::hiddenValuesAreNeverTold() {
    m_form->field(u"txt7"_s)->setText(u"3,4"_s);
    m_form->field(u"txt8"_s)->setText(u"0,6"_s);
    const QRegularExpression hiddenDigits(u"[346]"_s);
    m_form->click(u"Command2"_s);
    m_form->click(u"cmd1"_s);
    m_form->click(u"cmd3"_s);
    QCOMPARE(notification().text(), u"График скорости построен до t = 10 с"_s);
    m_form->click(u"cmd4"_s);
    for (const QString& button : {u"cmd3"_s, u"Command1"_s, u"cmd4"_s, u"cmd3"_s}) {
        m_form->click(button);
        QVERIFY2(!notification().text().contains(hiddenDigits), qPrintable(notification().text()));
        QVERIFY2(!description().contains(hiddenDigits), qPrintable(description()));
    }
    // Shown, the line's values may be told.
    m_form->click(u"Command3"_s);
    m_form->click(u"cmd3"_s);
    QVERIFY(notification().text().contains(u"v0 = 3,4 м/с, a = 0,6 м/с²"_s));
}

void TestDrawingSpeech::aStoppedDrawingIsToldStopped() {
    m_form->type({u"1000"_s, u"100"_s, u"10"_s, u"2"_s, u"0"_s, u"0.005"_s});
    QObject poster;
    QMetaObject::invokeMethod(
        &poster, [] { StopRunningDrawings(); }, Qt::QueuedConnection);
    m_form->click(u"cmd3"_s);
    QCOMPARE(notification().text(), u"Построение графика скорости остановлено"_s);
    QVERIFY(m_form->failures.isEmpty());
}

// Orca speaks a notification's name and the labels inside it, but puts on a braille display only
// those labels whose text its name does not already hold.
void TestDrawingSpeech::notificationCarriesItsTextAsALabel() {
    m_form->click(u"cmd1"_s);
    QAccessibleInterface* told =
        QAccessible::queryAccessibleInterface(const_cast<Notification*>(&notification()));
    QCOMPARE(told->role(), QAccessible::Notification);
    QCOMPARE(told->childCount(), 1);
    QAccessibleInterface* label = told->child(0);
    QCOMPARE(label->role(), QAccessible::StaticText);
    QCOMPARE(label->text(QAccessible::Name), u"Оси построены: t до 10 с, v до 7,5 м/с"_s);
    QVERIFY(!label->state().invisible);
    QVERIFY(!told->text(QAccessible::Name).contains(label->text(QAccessible::Name)));
}

QTEST_MAIN(TestDrawingSpeech)
#include "tst_drawingspeech.moc"
