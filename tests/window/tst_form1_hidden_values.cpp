// v0 and a hidden by «Скрыть» stay hidden when they are selected and copied, and «Показать»
// gives back the ordinary selection and copying.
#include "support/shown_form1.h"
#include "support/typicalfields.h"

#include <memory>
#include <QClipboard>
#include <QSet>
#include <QStyleHints>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr QRgb Silver = qRgb(0xC0, 0xC0, 0xC0);
// The selection color the window gives its fields.
constexpr QRgb Selection = qRgb(0, 120, 215);
const QString Sentinel = u"on the clipboard before"_s;

// A field's pixels inside the frame the style draws around it.
QImage insideOf(QWidget* field) {
    const QImage image = field->grab().toImage();
    const int inset = int(3 * image.devicePixelRatio());
    return image.copy(image.rect().adjusted(inset, inset, -inset, -inset));
}

QSet<QRgb> colorsInside(QWidget* field) {
    const QImage image = insideOf(field);
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colors.insert(image.pixel(x, y) | 0xFF000000u);
    return colors;
}

} // namespace

class TestForm1HiddenValues : public QObject {
    Q_OBJECT
private slots:
    // A caret that does not blink is in every picture of a focused field, or in none.
    void initTestCase() { QGuiApplication::styleHints()->setCursorFlashTime(0); }
    void init();
    void cleanup() { m_form.reset(); }

    void selectedAndCopiedWhileHidden_data();
    void selectedAndCopiedWhileHidden();

private:
    std::unique_ptr<ShownForm1> m_form;
};

void TestForm1HiddenValues::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->type(TypicalFields);
    QGuiApplication::clipboard()->setText(Sentinel);
}

void TestForm1HiddenValues::selectedAndCopiedWhileHidden_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("txt7") << u"2"_s;
    QTest::newRow("txt8") << u"0.5"_s;
}

void TestForm1HiddenValues::selectedAndCopiedWhileHidden() {
    QFETCH(QString, value);
    TextBox* field = m_form->field(QString::fromLatin1(QTest::currentDataTag()));
    TextBox* txt2 = m_form->field(u"txt2"_s);
    QClipboard* clipboard = QGuiApplication::clipboard();
    m_form->click(u"Command2"_s);

    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keySequence(field, QKeySequence::SelectAll);
    QCOMPARE(field->selectedText(), value);
    const QImage selected = insideOf(field);
    QTest::keySequence(field, QKeySequence::Copy);
    QCOMPARE(clipboard->text(), Sentinel);
    QTest::mouseClick(txt2, Qt::LeftButton);
    QCOMPARE(colorsInside(field), QSet<QRgb>{Silver});

    // Cut takes the text away, as Delete would, and still copies nothing; the field then looks
    // inside exactly as it did selected, caret and all: not even the length of the text showed.
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keySequence(field, QKeySequence::SelectAll);
    QTest::keySequence(field, QKeySequence::Cut);
    QCOMPARE(clipboard->text(), Sentinel);
    QCOMPARE(field->text(), QString());
    QCOMPARE(insideOf(field), selected);

    QTest::keyClicks(field, value);
    m_form->click(u"Command3"_s);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keySequence(field, QKeySequence::SelectAll);
    QVERIFY(colorsInside(field).contains(Selection));
    QTest::keySequence(field, QKeySequence::Copy);
    QCOMPARE(clipboard->text(), value);
}

QTEST_MAIN(TestForm1HiddenValues)
#include "tst_form1_hidden_values.moc"
