// Hostile texts pasted into the real window, one field at a time, and every button but cmdExit
// clicked: each click draws or warns in Russian about that field, and the window goes on working.
#include "runtime/events.h"
#include "support/pixels.h"
#include "support/shown_form1.h"

#include <memory>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct FieldCaption {
    const char16_t* name;
    // What a warning about the field must contain: the caption beside it, and its axis if any.
    const char16_t* caption;
    const char16_t* axis;
};

// Sane values keep every loop short (a line of 2001 points) whatever one hostile field holds.
struct SaneField {
    FieldCaption field;
    const char16_t* sane;
};

const SaneField SaneFields[] = {
    {{u"txt2", u"«Максимальное значение»", u"Ot"}, u"2"},
    {{u"txt3", u"«Шаг подписи делений»", u"Ot"}, u"1"},
    {{u"txt5", u"«Максимальное значение»", u"Ov"}, u"4"},
    {{u"txt6", u"«Шаг подписи делений»", u"Ov"}, u"1"},
    {{u"txt7", u"«v0 =»", u""}, u"1"},
    {{u"txt8", u"«a =»", u""}, u"0.5"},
};

struct Hostile {
    const char* name;
    QString text;
};

QList<Hostile> hostileTexts() {
    const QString tinyNumber = u"0."_s + QString(99'997, u'0') + u'1';
    return {
        {"empty", QString()},
        {"blanks only", u"  \t  "_s},
        {"minus", u"-"_s},
        {"point", u"."_s},
        {"comma", u","_s},
        {"1e999", u"1e999"_s},
        {"-1e999", u"-1e999"_s},
        {"nan", u"nan"_s},
        {"inf", u"inf"_s},
        {"400 digits", QString(400, u'9')},
        // Longer than a field holds (32767 characters): the paste is cut, the number is 0.
        {"100000 characters", tinyNumber},
        {"0x10", u"0x10"_s},
        {"Arabic-Indic digits", u"\u0661\u0662"_s},
        {"full-width digits", u"\uFF11\uFF12"_s},
        {"multi-line", u"3\n4\r\n5\n"_s},
        {"control characters", u"\u0001\u0007\u001b[2J\u007f\u00005"_s},
        {"Unicode minus", u"\u22125"_s},
        {"-0", u"-0"_s},
        {"32767.5", u"32767.5"_s},
        {"-32768.5", u"-32768.5"_s},
        {"1,5.3", u"1,5.3"_s},
    };
}

const QString DrawingButtons[] = {u"cmd1"_s, u"Command1"_s, u"cmd3"_s};

} // namespace

class TestForm1Hostile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hostileText_data();
    void hostileText();

private:
    TextBox* field(const QString& name) const { return m_form->field(name); }
    void click(const QString& name) { m_form->click(name); }
    void typeSaneValues();
    void paste(const QString& name, const QString& text);
    bool areaIsWhite() const { return isFilledWith(m_pic1->snapshot(), White); }

    std::unique_ptr<ShownForm1> m_form;
    PictureBox* m_pic1 = nullptr;
    int m_ends = 0;
};

void TestForm1Hostile::initTestCase() {
    setEndHandler([this] { ++m_ends; });
}

void TestForm1Hostile::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_pic1 = m_form->pic1();
}

void TestForm1Hostile::cleanup() {
    m_form.reset();
    QCOMPARE(m_ends, 0);
}

void TestForm1Hostile::typeSaneValues() {
    for (const SaneField& entry : SaneFields)
        field(QString::fromUtf16(entry.field.name))->setText(QString::fromUtf16(entry.sane));
}

// Through the clipboard, the way such texts get in: typing filters what a paste keeps.
void TestForm1Hostile::paste(const QString& name, const QString& text) {
    TextBox* box = field(name);
    box->setFocus();
    box->selectAll();
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(box, QKeySequence::Paste);
    QCOMPARE(box->text(), text.left(box->maxLength()));
}

void TestForm1Hostile::hostileText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fieldIndex");
    // A window of zero width or height (tMax or vMax -1) draws nothing and does not fail.
    QTest::addColumn<bool>("emptyWindow");

    for (const Hostile& hostile : hostileTexts()) {
        for (int i = 0; i < int(std::size(SaneFields)); ++i) {
            const QString name = QString::fromUtf16(SaneFields[i].field.name);
            // tMax 32767.5 makes a line of 32.8 million points, too long for a test; the same
            // loop bound is covered by vMax 32767.5 (32768 labels and lines) and the fuzz target.
            if (hostile.text == u"32767.5"_s && name == u"txt2"_s)
                continue;
            const bool emptyWindow =
                hostile.text == u"-1e999"_s && (name == u"txt2"_s || name == u"txt5"_s);
            QTest::addRow("%s in %s", hostile.name, qPrintable(name))
                << hostile.text << i << emptyWindow;
        }
    }
}

void TestForm1Hostile::hostileText() {
    QFETCH(QString, text);
    QFETCH(int, fieldIndex);
    QFETCH(bool, emptyWindow);
    const FieldCaption& hostileField = SaneFields[fieldIndex].field;

    typeSaneValues();
    paste(QString::fromUtf16(hostileField.name), text);
    if (QTest::currentTestFailed())
        return;

    // Every warning is about the hostile field, in Russian, and no click warns twice.
    const QString caption = QString::fromUtf16(hostileField.caption);
    const QString axis = QString::fromUtf16(hostileField.axis);
    const auto warned = [&](qsizetype before) {
        if (m_form->failures.size() == before)
            return false;
        [&] {
            QCOMPARE(m_form->failures.size(), before + 1);
            const QString& message = m_form->failures.back();
            QVERIFY2(message.contains(caption) && (axis.isEmpty() || message.contains(axis)),
                     qPrintable(message));
            QString rest = message;
            rest.remove(caption).remove(axis);
            QVERIFY2(!rest.contains(QRegularExpression(u"[A-Za-z]"_s)) &&
                         rest.contains(QRegularExpression(u"[А-Яа-я]{4}"_s)),
                     qPrintable(message));
        }();
        return true;
    };

    // The axes and the grid always draw something in a window that is not empty; a line may
    // lie outside it, but its erase with the same texts must leave the area white again.
    for (const QString& button : DrawingButtons) {
        click(u"cmd2"_s);
        const qsizetype before = m_form->failures.size();
        click(button);
        if (QTest::currentTestFailed())
            return;
        const bool failed = warned(before);
        if (QTest::currentTestFailed())
            return;
        if (button == u"cmd3"_s) {
            click(u"cmd4"_s);
            const bool eraseFailed = warned(before + failed);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(eraseFailed, failed);
            QVERIFY2(areaIsWhite(), "the erase left some of the line");
        } else if (!failed && !emptyWindow) {
            QVERIFY2(!areaIsWhite(), qPrintable(button + u" neither drew nor warned"_s));
        }
    }
    const qsizetype before = m_form->failures.size();
    for (const QString& button : {u"Command2"_s, u"Command3"_s, u"cmd2"_s, u"cmd5"_s})
        click(button);
    QCOMPARE(m_form->failures.size(), before);
    QCOMPARE(field(QString::fromUtf16(hostileField.name))->text(), QString());

    // The window goes on: sane values draw the t axis again.
    typeSaneValues();
    click(u"cmd1"_s);
    QCOMPARE(m_form->failures.size(), before);
    QCOMPARE(m_pic1->snapshot().pixel(*m_pic1->pixelOf(1.5, 0)), Cyan.toRgb());
}

QTEST_MAIN(TestForm1Hostile)
#include "tst_form1_hostile.moc"
