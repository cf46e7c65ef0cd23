// What assistive technology is told of the window, read through the same accessible interfaces
// that Qt hands to AT-SPI: a frame with its title, a name of its own for every control that takes
// the focus, a picture for pic1, and the label beside each field as the label for it.
#include "window/form1.h"

#include <memory>
#include <QAccessible>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface* accessible(QWidget* widget) {
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

struct NameRow {
    const char* control;
    QString name;
    QAccessible::Role role;
    bool described;
};

constexpr auto Field = QAccessible::EditableText;
constexpr auto Button = QAccessible::Button;

// clang-format off
const NameRow Names[] = {
    {"txt2", u"Ось Ot: максимальное значение"_s, Field, true},
    {"txt3", u"Ось Ot: шаг подписи делений"_s, Field, true},
    {"txt5", u"Ось Ov: максимальное значение"_s, Field, true},
    {"txt6", u"Ось Ov: шаг подписи делений"_s, Field, true},
    {"txt7", u"Начальная скорость v0, м/с"_s, Field, true},
    {"txt8", u"Ускорение a, м/с²"_s, Field, true},
    {"cmd1", u"Построить оси"_s, Button, true},
    {"cmd2", u"Очистить область графика"_s, Button, true},
    {"cmd3", u"Построить график скорости"_s, Button, true},
    {"cmd4", u"Стереть график скорости"_s, Button, true},
    {"Command1", u"Показать сетку"_s, Button, true},
    {"Command2", u"Скрыть начальные значения"_s, Button, true},
    {"Command3", u"Показать начальные значения"_s, Button, true},
    {"cmd5", u"Очистить все поля и область графика"_s, Button, false},
    {"cmdExit", u"Выход из программы"_s, Button, false},
    {"pic1", u"Область графика"_s, QAccessible::Graphic, true},
};
// clang-format on

} // namespace

Q_DECLARE_METATYPE(QAccessible::Role)

class TestForm1Accessibility : public QObject {
    Q_OBJECT
private slots:
    void init() { m_form = std::make_unique<Form1>(); }
    void cleanup() { m_form.reset(); }

    void names_data();
    void names();
    void everyControlThatTakesTheFocusHasANameOfItsOwn();
    void windowIsAFrameWithItsTitle();
    void labelsNameTheirFields_data();
    void labelsNameTheirFields();

private:
    QWidget* control(const QString& name) const { return m_form->findChild<QWidget*>(name); }

    std::unique_ptr<Form1> m_form;
};

void TestForm1Accessibility::names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<bool>("described");
    for (const NameRow& row : Names)
        QTest::newRow(row.control) << row.name << row.role << row.described;
}

void TestForm1Accessibility::names() {
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(bool, described);
    QAccessibleInterface* interface =
        accessible(control(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(interface);
    QCOMPARE(interface->text(QAccessible::Name), name);
    QCOMPARE(interface->role(), role);
    QCOMPARE(!interface->text(QAccessible::Description).isEmpty(), described);
}

// Whatever takes the focus is in the table above, so none is left with a caption it shares with
// another control, or with no name at all.
void TestForm1Accessibility::everyControlThatTakesTheFocusHasANameOfItsOwn() {
    QStringList names;
    QStringList controls;
    for (QWidget* widget : m_form->findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        QAccessibleInterface* interface = accessible(widget);
        QVERIFY(interface);
        const QString name = interface->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names << name;
        controls << widget->objectName();
    }
    QStringList expected;
    for (const NameRow& row : Names)
        expected << QString::fromLatin1(row.control);
    controls.sort();
    expected.sort();
    QCOMPARE(controls, expected);
}

// On AT-SPI the role Window is a frame, which Orca announces with the window's title.
void TestForm1Accessibility::windowIsAFrameWithItsTitle() {
    QAccessibleInterface* window = accessible(m_form.get());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name),
             u"График скорости прямолинейного равноускоренного движения"_s);
}

void TestForm1Accessibility::labelsNameTheirFields_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("txt2") << u"Label4_1"_s << u"Максимальное значение -"_s;
    QTest::newRow("txt3") << u"Label12_0"_s << u"Шаг подписи делений -"_s;
    QTest::newRow("txt5") << u"Label4_0"_s << u"Максимальное значение -"_s;
    QTest::newRow("txt6") << u"Label12_1"_s << u"Шаг подписи делений -"_s;
    QTest::newRow("txt7") << u"Label8"_s << u"v0 ="_s;
    QTest::newRow("txt8") << u"Label9"_s << u"a ="_s;
}

// The label's text stays as it was: a buddy with a mnemonic would add an underline. The field is
// not labelled by it in turn: a screen reader would speak the label's text in place of the
// field's own name, and «Максимальное значение -» stands beside two fields.
void TestForm1Accessibility::labelsNameTheirFields() {
    QFETCH(QString, label);
    QFETCH(QString, text);
    QWidget* field = control(QString::fromLatin1(QTest::currentDataTag()));
    auto* labelWidget = m_form->findChild<QLabel*>(label);
    QVERIFY(field && labelWidget);
    QCOMPARE(labelWidget->buddy(), field);
    QCOMPARE(labelWidget->text(), text);
    QCOMPARE(accessible(labelWidget)->text(QAccessible::Name), text);

    QList<QAccessibleInterface*> labelled;
    for (const auto& [other, relation] : accessible(labelWidget)->relations(QAccessible::Labelled))
        labelled << other;
    QCOMPARE(labelled, QList<QAccessibleInterface*>{accessible(field)});
    // Qt adds the frame around the field, whose title is the rest of the field's name.
    QList<QObject*> labelledBy;
    for (const auto& [other, relation] : accessible(field)->relations(QAccessible::Label))
        labelledBy << other->object();
    QCOMPARE(labelledBy, QList<QObject*>{field->parent()});
}

QTEST_MAIN(TestForm1Accessibility)
#include "tst_form1_accessibility.moc"
