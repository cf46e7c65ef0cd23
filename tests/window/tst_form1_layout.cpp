// The window as built from its stored layout: every control, its fonts and colors, the fit of
// every caption, the tab order and the window itself.
#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "support/taborder.h"
#include "window/form1.h"

#include <memory>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The layout's colors, 0x00BBGGRR in the layout, as Qt colors.
const QColor DarkRed(0xC0, 0x00, 0x00);
// The colors, and the strings further down, must stay above Layout: objects in one source file are
// initialized in the order they are defined, and Layout copies them.
const QColor Blue(0x00, 0x00, 0xFF);
const QColor WhiteColor(0xFF, 0xFF, 0xFF);
const QColor BlackColor(0x00, 0x00, 0x00);

// The kind of a row decides the exact class that controls expects and which colors it checks.
enum class Kind { Label, Frame, Field, Button, Picture };

// The names are compared with the widget's own meta-object, so a subclass or a base class does not
// pass: a plain QLineEdit in place of a TextBox fails.
const char* className(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return "QLabel";
    case Kind::Frame:
        return "QGroupBox";
    case Kind::Field:
        return "TextBox";
    case Kind::Button:
        return "QPushButton";
    case Kind::Picture:
        return "PictureBox";
    }
    // Reached only by a value outside the enumeration; the empty name then matches no widget's
    // class.
    return "";
}

// Tries each class that has a text in turn. A PictureBox matches none and gives an empty string,
// which is what its row in the table holds.
QString captionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget))
        return frame->title();
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    // A TextBox is reached through its base class QLineEdit, so an empty text in a Field row means
    // that the field starts out empty.
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return field->text();
    return {};
}

// The same color in every group, so neither the focus nor a disabled state changes the look.
void compareInAllGroups(const QWidget* widget, QPalette::ColorRole role, const QColor& expected) {
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(widget->palette().color(group, role), expected);
}

// Written out from the window's layout table, in twips (15 to a pixel). Groups that share a name
// (Label4, Label12) are told apart by the objectName suffix _<index> and the property "index";
// -1 marks a control that is not part of a group.
struct LayoutRow {
    // Serves as the data row's tag and as the objectName to look up, so it must be unique and
    // spelled exactly as in the window.
    const char* name;
    Kind kind;
    // The objectName of the direct parent. The geometry in the same row is relative to that
    // parent, not to the window.
    QString parent;
    QString text;
    // Every number here is a multiple of 15, so the integer division in the tests loses nothing:
    // 615 by 300 twips is 41 by 20 pixels. A value that is not a multiple would be cut down
    // silently.
    QRect twips;
    QString family;
    double pointSize;
    bool bold;
    bool italic;
    // Compared with a different palette role for each kind: WindowText for labels and frames, Text
    // for fields, ButtonText for buttons. For the picture it is the drawing color.
    QColor textColor;
    // The index and the name's suffix are separate facts: Frame4 and Label8 have index 0 but no
    // suffix. Rows that leave it out get -1.
    int index = -1;
};

// Controls placed directly in the window name this as their parent, so the window's own objectName
// has to be Form1 too.
const QString Form = u"Form1"_s;
const QString Times = u"Times New Roman"_s;
const QString Verdana = u"Verdana"_s;
const QString Tahoma = u"Tahoma"_s;

// clang-format off
const LayoutRow Layout[] = {
    {"Label1", Kind::Label, Form, u"График скорости прямолинейного равноускоренного движения"_s,
        {2820, 300, 8535, 420}, Times, 14.25, true, false, DarkRed},
    {"pic1", Kind::Picture, Form, {}, {330, 1110, 9165, 8295}, Tahoma, 8.25, false, false, Blue},
    {"Label11", Kind::Label, Form, u"Задайте систему координат:"_s,
        {9840, 1110, 3855, 255}, Verdana, 9.75, true, true, Blue},
    {"Frame4", Kind::Frame, Form, u"Ось Ot"_s,
        {9720, 1545, 4095, 1260}, Verdana, 9.75, true, true, Blue, 0},
    {"Label4_1", Kind::Label, u"Frame4"_s, u"Максимальное значение -"_s,
        {210, 465, 3015, 255}, Verdana, 9.75, true, true, DarkRed, 1},
    {"txt2", Kind::Field, u"Frame4"_s, {}, {3300, 450, 615, 300}, Verdana, 9.75, true, false,
        BlackColor},
    {"Label12_0", Kind::Label, u"Frame4"_s, u"Шаг подписи делений -"_s,
        {225, 810, 2715, 255}, Verdana, 9.75, true, true, DarkRed, 0},
    {"txt3", Kind::Field, u"Frame4"_s, {}, {3300, 795, 615, 300}, Verdana, 9.75, true, false,
        BlackColor},
    {"Frame1", Kind::Frame, Form, u"Ось Ov"_s,
        {9750, 2940, 4065, 1245}, Verdana, 9.75, true, true, Blue},
    {"Label4_0", Kind::Label, u"Frame1"_s, u"Максимальное значение -"_s,
        {240, 435, 3015, 255}, Verdana, 9.75, true, true, DarkRed, 0},
    {"txt5", Kind::Field, u"Frame1"_s, {}, {3360, 435, 615, 300}, Verdana, 9.75, true, false,
        BlackColor},
    {"Label12_1", Kind::Label, u"Frame1"_s, u"Шаг подписи делений -"_s,
        {240, 810, 2715, 255}, Verdana, 9.75, true, true, DarkRed, 1},
    {"txt6", Kind::Field, u"Frame1"_s, {}, {3360, 795, 615, 300}, Verdana, 9.75, true, false,
        BlackColor},
    {"cmd1", Kind::Button, Form, u"Построить"_s, {9765, 4410, 1875, 375}, Tahoma, 8.25, true,
        false, BlackColor},
    {"cmd2", Kind::Button, Form, u"Очистить"_s, {11940, 4425, 1875, 375}, Tahoma, 8.25, true,
        false, BlackColor},
    {"Frame3", Kind::Frame, Form, u"Введите начальные значения:"_s,
        {9780, 5430, 4035, 1215}, Verdana, 9.75, true, true, Blue},
    {"Label8", Kind::Label, u"Frame3"_s, u"v0 ="_s, {270, 405, 495, 255}, Verdana, 9.75,
        true, true, DarkRed, 0},
    {"txt7", Kind::Field, u"Frame3"_s, {}, {870, 390, 555, 300}, Verdana, 9.75, true, false,
        BlackColor},
    {"Label5", Kind::Label, u"Frame3"_s, u"м/с"_s, {1440, 420, 435, 255}, Verdana, 9.0,
        true, true, DarkRed},
    {"Command2", Kind::Button, u"Frame3"_s, u"Скрыть"_s, {2280, 390, 1545, 285}, Tahoma, 8.25,
        true, false, BlackColor},
    {"Label9", Kind::Label, u"Frame3"_s, u"a ="_s, {270, 780, 495, 255}, Verdana, 9.75,
        true, true, DarkRed},
    {"txt8", Kind::Field, u"Frame3"_s, {}, {870, 750, 555, 300}, Verdana, 9.75, true, false,
        BlackColor},
    {"Label6", Kind::Label, u"Frame3"_s, u"м/с"_s, {1440, 780, 435, 285}, Verdana, 9.0,
        true, true, DarkRed},
    {"Label7", Kind::Label, u"Frame3"_s, u"2"_s, {1830, 750, 195, 225}, Times, 8.25,
        true, false, DarkRed},
    {"Command3", Kind::Button, u"Frame3"_s, u"Показать"_s, {2280, 750, 1545, 285}, Tahoma,
        8.25, true, false, BlackColor},
    {"cmd3", Kind::Button, Form, u"Построить"_s, {9810, 6870, 1875, 375}, Tahoma, 8.25, true,
        false, BlackColor},
    {"cmd4", Kind::Button, Form, u"Очистить"_s, {11970, 6870, 1875, 375}, Tahoma, 8.25, true,
        false, BlackColor},
    {"Command1", Kind::Button, Form, u"Показать сетку"_s, {9810, 7470, 4035, 375}, Tahoma,
        8.25, true, false, BlackColor},
    {"cmd5", Kind::Button, Form, u"Очистить все"_s, {9810, 8040, 4035, 375}, Tahoma, 9.0,
        true, false, BlackColor},
    {"cmdExit", Kind::Button, Form, u"Выход"_s, {9810, 8940, 4035, 375}, Tahoma, 9.0, true,
        false, BlackColor},
};
// clang-format on

} // namespace

// Lets QTest store a Kind in a data column. The macro specializes a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestForm1Layout : public QObject {
    Q_OBJECT
private slots:
    // The window is built but not shown, which is enough for reading properties and for grab().
    // Tests that depend on focus or on a real resize show it themselves.
    void init() { m_form = std::make_unique<Form1>(); }
    void cleanup() { m_form.reset(); }

    void controls_data();
    void controls();
    void captionFitsItsBox_data();
    void captionFitsItsBox();
    void everyNamedControlIsInTheTable();
    void window();
    void aDarkThemeChangesNothing();
    void tabOrderAndInitialFocus();
    void tabPressesWalkTheOrder();

private:
    // Searches the frames' children as well. A missing name is logged and gives null, so callers
    // driven by the table verify the pointer before they use it.
    QWidget* control(const QString& name) const {
        auto* widget = m_form->findChild<QWidget*>(name);
        if (!widget)
            qWarning("no control named %s", qPrintable(name));
        return widget;
    }

    std::unique_ptr<Form1> m_form;
};

void TestForm1Layout::controls_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("textColor");
    QTest::addColumn<int>("index");
    // The values must follow the order of the addColumn calls above, and their types must match; a
    // new field in LayoutRow needs a column, a value here and a QFETCH in controls.
    for (const LayoutRow& row : Layout)
        QTest::newRow(row.name) << row.kind << row.parent << row.text << row.twips << row.family
                                << row.pointSize << row.bold << row.italic << row.textColor
                                << row.index;
}

void TestForm1Layout::controls() {
    QFETCH(Kind, kind);
    QFETCH(QString, parent);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    QFETCH(QString, family);
    QFETCH(double, pointSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, textColor);
    QFETCH(int, index);

    // The row's tag is the control's name, so the table needs no extra column for it.
    QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    // This check also guards the static_casts further down: a widget of another class ends the
    // test here.
    QCOMPARE(widget->metaObject()->className(), className(kind));
    QVERIFY(widget->parentWidget());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(captionOf(widget), text);
    // Twips become pixels at 15 to one: pic1's {330, 1110, 9165, 8295} must be at (22, 74) with a
    // size of 611 by 553.
    QCOMPARE(widget->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));

    // QFont::family() is the family that was asked for, so this passes even where the font is not
    // installed. What the machine really uses is the concern of captionFitsItsBox.
    QCOMPARE(widget->font().family(), family);
    QCOMPARE(widget->font().pointSizeF(), pointSize);
    QCOMPARE(widget->font().bold(), bold);
    QCOMPARE(widget->font().italic(), italic);

    const QVariant indexProperty = widget->property("index");
    // The validity test matters: toInt() on a missing property gives 0, which would pass for the
    // real index 0 of Frame4.
    QCOMPARE(indexProperty.isValid() ? indexProperty.toInt() : -1, index);

    switch (kind) {
    case Kind::Label:
        compareInAllGroups(widget, QPalette::WindowText, textColor);
        // With no fill and no claim to paint every pixel itself, a label lets the white window or
        // frame behind it show through.
        QVERIFY2(!widget->autoFillBackground(), "a label paints no background");
        QVERIFY(!widget->testAttribute(Qt::WA_OpaquePaintEvent));
        break;
    case Kind::Frame:
        compareInAllGroups(widget, QPalette::WindowText, textColor);
        compareInAllGroups(widget, QPalette::Window, WhiteColor);
        // The Window color above is painted only if the widget fills its background, so the two
        // checks belong together.
        QVERIFY(widget->autoFillBackground());
        break;
    case Kind::Field: {
        auto* field = static_cast<TextBox*>(widget);
        // The field is checked twice, through its own color properties and through the palette it
        // is painted with, so the two cannot drift apart.
        QCOMPARE(field->foreColor(), Black);
        QCOMPARE(field->backColor(), White);
        compareInAllGroups(widget, QPalette::Text, textColor);
        compareInAllGroups(widget, QPalette::Base, WhiteColor);
        QCOMPARE(field->alignment(), Qt::AlignCenter);
        break;
    }
    case Kind::Button:
        compareInAllGroups(widget, QPalette::ButtonText, textColor);
        break;
    case Kind::Picture: {
        auto* picture = static_cast<PictureBox*>(widget);
        // The row's QColor is converted to the runtime's Color before comparing; for pic1 that is
        // blue.
        QCOMPARE(picture->foreColor(), Color::fromRgb(textColor.rgb()));
        QCOMPARE(picture->backColor(), White);
        // Two opposite corners stand for the whole picture: a new window must start with a white
        // drawing area, right to its last pixel.
        const QImage image = picture->snapshot();
        QCOMPARE(image.pixelColor(0, 0), WhiteColor);
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), WhiteColor);
        break;
    }
    }
}

void TestForm1Layout::captionFitsItsBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");
    for (const LayoutRow& row : Layout)
        if (!row.text.isEmpty())
            QTest::newRow(row.name) << row.text << row.twips;
}

// Measured with the fonts this machine resolves the layout's families to, which are what the
// user sees; every character must come from that font, not from a fallback.
void TestForm1Layout::captionFitsItsBox() {
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    const QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    const QFontMetrics metrics(widget->font());
    const int advance = metrics.horizontalAdvance(text);
    // The text is held against the full width of the box, with nothing taken off for a button's or
    // a frame's border. Label7's «2», for example, has 195 / 15 = 13 pixels.
    QVERIFY2(advance <= twips.width() / 15,
             qPrintable(QStringLiteral("%1 px wide in a %2 px box (%3)")
                            .arg(advance)
                            .arg(twips.width() / 15)
                            .arg(QFontInfo(widget->font()).family())));
    // Height is checked for labels only. A frame's box covers its whole content, 84 pixels for
    // Frame4, so comparing it with one line of text would say little.
    if (qobject_cast<const QLabel*>(widget))
        QVERIFY2(metrics.height() <= twips.height() / 15,
                 qPrintable(QStringLiteral("%1 px high in a %2 px box")
                                .arg(metrics.height())
                                .arg(twips.height() / 15)));
    // Goes through whole code points, not UTF-16 units, and names the first one missing in the
    // usual form, such as U+0433 for «г».
    for (const char32_t character : text.toUcs4())
        QVERIFY2(metrics.inFontUcs4(character),
                 qPrintable(QStringLiteral("U+%1 missing from %2")
                                .arg(quint32(character), 4, 16, QLatin1Char('0'))
                                .arg(QFontInfo(widget->font()).family())));
    // Asked of every row, even those such as «2» or «v0 =» whose own characters would not reveal a
    // font without Cyrillic.
    QVERIFY(QFontDatabase::writingSystems(QFontInfo(widget->font()).family())
                .contains(QFontDatabase::Cyrillic));
}

// The counterpart of controls, which finds missing controls but not additional ones. Comparing
// whole lists also catches a name that occurs twice.
void TestForm1Layout::everyNamedControlIsInTheTable() {
    QStringList expected;
    for (const LayoutRow& row : Layout)
        expected << QString::fromLatin1(row.name);
    QStringList found;
    for (const QWidget* widget : m_form->findChildren<QWidget*>())
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_"))
            found << widget->objectName();
    // The table and the widget tree list the controls in different orders, so both are sorted
    // before comparing.
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
}

void TestForm1Layout::window() {
    QCOMPARE(m_form->windowTitle(), u"График скорости прямолинейного равноускоренного движения"_s);
    QCOMPARE(m_form->size(), QSize(940, 657));
    compareInAllGroups(m_form.get(), QPalette::Window, WhiteColor);

    // Nothing follows the window's size: a larger window leaves every control where it was.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Taken after the window is shown, so that only the effect of the resize is measured.
    const QRect before = control(u"cmdExit"_s)->geometry();
    const QRect picture = control(u"pic1"_s)->geometry();
    m_form->resize(1200, 800);
    // The platform may apply a new size to a shown window later, so the test waits for it;
    // geometries read too early would be unchanged and prove nothing.
    QTRY_COMPARE(m_form->size(), QSize(1200, 800));
    QCOMPARE(control(u"cmdExit"_s)->geometry(), before);
    QCOMPARE(control(u"pic1"_s)->geometry(), picture);
}

// Every color the window shows is its own: an application palette that inverts everything (as a
// dark desktop theme does) must not change a single rendered pixel.
void TestForm1Layout::aDarkThemeChangesNothing() {
    // Must be taken while the ordinary palette is still set, as it is the reference for the dark
    // picture.
    const QImage light = m_form->grab().toImage();
    QPalette dark;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = QPalette::ColorRole(role);
        // NoRole lies inside the counted range but is not a color role, so it is skipped.
        if (colorRole == QPalette::NoRole)
            continue;
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor color = dark.color(group, colorRole);
            // Each channel is mirrored, so white (255, 255, 255) becomes black (0, 0, 0) and a
            // gray of 240 becomes 15. A color that the window merely inherits therefore changes
            // visibly.
            dark.setColor(group, colorRole,
                          QColor(255 - color.red(), 255 - color.green(), 255 - color.blue()));
        }
    }
    const QPalette original = QApplication::palette();
    QApplication::setPalette(dark);
    // A second window is built while the dark palette is set, so colors picked up during
    // construction are covered as well.
    Form1 darkForm;
    const QImage darkImage = darkForm.grab().toImage();
    // Restored before the first comparison: a failing QCOMPARE returns at once, and the inverted
    // palette would then stay for the tests that follow.
    QApplication::setPalette(original);
    QCOMPARE(darkImage.size(), light.size());
    QVERIFY(darkImage == light);
}

void TestForm1Layout::tabOrderAndInitialFocus() {
    m_form->show();
    m_form->activateWindow();
    // Keyboard focus goes to a control only in an active window, so the focus is read after
    // waiting for that.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTRY_COMPARE(QApplication::focusWidget(), control(u"txt2"_s));

    // The real focus chain, skipping what takes no focus, is exactly the order and closes the ring.
    QStringList walked;
    QWidget* widget = control(u"txt2"_s);
    do {
        walked << widget->objectName();
        // Steps over widgets that Tab does not stop at, such as labels, and over hidden ones. The
        // chain is a ring, so this ends at txt2 at the latest.
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible());
    } while (widget != control(u"txt2"_s) && walked.size() <= TabOrder.size());
    QCOMPARE(walked, TabOrder);
}

void TestForm1Layout::tabPressesWalkTheOrder() {
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTRY_COMPARE(QApplication::focusWidget(), control(u"txt2"_s));
    for (qsizetype step = 1; step <= TabOrder.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The remainder closes the ring: at the last step the index equals the size and becomes 0,
        // so the focus must be back on the first control.
        QCOMPARE(QApplication::focusWidget()->objectName(), TabOrder[step % TabOrder.size()]);
    }
    // Starts from the first control, where the loop above ended, so the first Backtab must wrap to
    // the last one. The counter is signed; with an unsigned type, step >= 0 would never become
    // false.
    for (qsizetype step = TabOrder.size() - 1; step >= 0; --step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), TabOrder[step]);
    }
}

QTEST_MAIN(TestForm1Layout)
#include "tst_form1_layout.moc"
