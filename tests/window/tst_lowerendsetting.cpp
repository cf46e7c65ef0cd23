// The lower end of the v axis in the real window: what the dialog takes and refuses, the note under
// the graph, the drawings that read it at their click, and the thrown ball it is for, with its
// displacement.
#include "support/shown_form1.h"
#include "window/graph/displacement/displacementmenu.h"
#include "window/graph/drawingprogress.h"
#include "window/graph/lowerend/lowerend.h"
#include "window/graph/lowerend/lowerenddialog.h"
#include "window/graph/nearestline.h"

#include <memory>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr QRgb Above = 0xFFFFC0C0;
constexpr QRgb Below = 0xFFC0D8FF;

int count(const QImage& image, QRgb rgb) {
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels += image.pixel(x, y) == rgb;
    return pixels;
}

} // namespace

class TestLowerEndSetting : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readingTheValue_data();
    void readingTheValue();
    void dialogRefusesUntilPutRight();
    void drawingsReadItAtTheirClick();
    void theThrownBall_data();
    void theThrownBall();

private:
    LowerEnd& lowerEnd() const { return m_form->lowerEnd(); }
    // The dialog gets these texts in turn, OK after each, until it closes.
    void answerWith(const QStringList& texts);

    std::unique_ptr<ShownForm1> m_form;
    QStringList m_warnings;
    QString m_offered;
};

void TestLowerEndSetting::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_warnings.clear();
}

void TestLowerEndSetting::cleanup() {
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
}

void TestLowerEndSetting::answerWith(const QStringList& texts) {
    lowerEnd().setDialogRunner([=, this](LowerEndDialog& dialog) {
        m_offered = dialog.field().text();
        dialog.setWarningReporter([this](const QString& message) { m_warnings << message; });
        for (const QString& text : texts) {
            dialog.field().setText(text);
            dialog.accept();
            if (dialog.result() == QDialog::Accepted)
                return true;
        }
        return false;
    });
}

void TestLowerEndSetting::readingTheValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value"); // 0 for a refusal
    QTest::addColumn<QString>("refusal");
    const QString notANumber = u"В поле «Ось v начинается с» не число."_s;
    const QString notBelowZero = u"Ось v должна начинаться ниже нуля."_s;
    QTest::newRow("whole, a hyphen") << u"-10"_s << -10.0 << QString();
    QTest::newRow("fractional, a minus sign and a comma") << u"−2,5"_s << -2.5 << QString();
    QTest::newRow("a point, blanks and the unit") << u" -0.25 м/с "_s << -0.25 << QString();
    QTest::newRow("-1, the default") << u"-1"_s << -1.0 << QString();
    QTest::newRow("the lowest taken") << u"-1000000"_s << -1e6 << QString();
    QTest::newRow("0") << u"0"_s << 0.0 << notBelowZero;
    QTest::newRow("-0") << u"-0"_s << 0.0 << notBelowZero;
    QTest::newRow("positive") << u"5"_s << 0.0 << notBelowZero;
    QTest::newRow("empty") << QString() << 0.0 << notANumber;
    QTest::newRow("text") << u"минус десять"_s << 0.0 << notANumber;
    QTest::newRow("a number and more") << u"-10 с"_s << 0.0 << notANumber;
    QTest::newRow("an exponent") << u"-1e3"_s << 0.0 << notANumber;
    QTest::newRow("infinity") << u"-inf"_s << 0.0 << notANumber;
    QTest::newRow("two minus signs") << u"--2"_s << 0.0 << notANumber;
    QTest::newRow("below the lowest")
        << u"-1000000,5"_s << 0.0 << u"Ось v может начинаться не ниже −1000000 м/с."_s;
}

void TestLowerEndSetting::readingTheValue() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, refusal);
    const std::variant<double, QString> read = ReadLowerEnd(text);
    const QString* refused = std::get_if<QString>(&read);
    if (refusal.isEmpty()) {
        QVERIFY2(!refused, qPrintable(refused ? *refused : QString()));
        QCOMPARE(std::get<double>(read), value);
        QVERIFY(IsLowerEnd(value));
    } else {
        QVERIFY(refused);
        QVERIFY2(refused->startsWith(refusal), qPrintable(*refused));
        // Each refusal says what to type instead.
        QVERIFY(refused->contains(u"Введите"_s));
    }
}

// A refusal warns and keeps the dialog open; Cancel keeps the value; the note under the graph
// names the value while it is not -1, and only then.
void TestLowerEndSetting::dialogRefusesUntilPutRight() {
    const QLabel& note = lowerEnd().note();
    QVERIFY(!note.isVisible());
    QCOMPARE(lowerEnd().action().text(), u"&Нижний край оси Ov…"_s);

    answerWith({u"0"_s, u"-10"_s});
    lowerEnd().ask();
    QCOMPARE(m_offered, u"−1"_s);
    QCOMPARE(m_warnings.size(), 1);
    QCOMPARE(lowerEnd().value(), -10.0);
    QVERIFY(note.isVisible());
    QCOMPARE(note.text(), u"Ось v от −10 м/с"_s);
    // It stands under the graph, inside the window.
    const QRect onForm(note.mapTo(m_form.get(), QPoint(0, 0)), note.size());
    QVERIFY(m_form->rect().contains(onForm));
    QVERIFY(onForm.top() > m_form->pic1()->geometry().bottom());
    QVERIFY(note.fontMetrics().horizontalAdvance(note.text()) <= note.width());
    // A long drawing's progress takes the place while it is shown.
    auto* progress = m_form->findChild<DrawingProgress*>();
    progress->show();
    QVERIFY(!note.isVisible());
    progress->hide();
    QVERIFY(note.isVisible());

    answerWith({u"5"_s});
    lowerEnd().ask();
    QCOMPARE(m_offered, u"−10"_s);
    QCOMPARE(lowerEnd().value(), -10.0);

    QVERIFY(!lowerEnd().setValue(0));
    QVERIFY(lowerEnd().setValue(AxisMin));
    QVERIFY(!note.isVisible());
}

// The value in effect at each click goes with that drawing; a drawing done before keeps its own.
void TestLowerEndSetting::drawingsReadItAtTheirClick() {
    m_form->type({.tMax = u"10"_s, .tStep = u"2"_s, .vMax = u"10"_s, .vStep = u"2"_s});
    m_form->click(u"cmd1"_s);
    QVERIFY(lowerEnd().setValue(-10));
    QCOMPARE(m_form->fieldTexts().vMin, -10.0);
    m_form->click(u"Command1"_s);
    const auto& drawings = m_form->drawingRecord().events;
    QCOMPARE(drawings.size(), 2u);
    QCOMPARE(drawings[0].fields.vMin, -1.0);
    QCOMPARE(drawings[1].fields.vMin, -10.0);
    // The grid's window is the area's now: v = -10 on its bottom row.
    PictureBox& pic1 = *m_form->pic1();
    QCOMPARE(pic1.pixelOf(0, -10)->y(), pic1.areaSize().height() - 1);
}

// t from 0 to 2 s, v from -10 to 10 м/с, v0 = 10, a = -10: with the v axis from -10 the line
// spans the picture and its displacement from 0 to 2 s tints equal areas above and below; from -1
// it leaves the picture, and its box says so.
void TestLowerEndSetting::theThrownBall_data() {
    QTest::addColumn<double>("vMin");
    QTest::newRow("v axis from -10") << -10.0;
    QTest::newRow("v axis from -1") << -1.0;
}

void TestLowerEndSetting::theThrownBall() {
    QFETCH(double, vMin);
    QVERIFY(lowerEnd().setValue(vMin));
    m_form->type({.tMax = u"2"_s,
                  .tStep = u"0.5"_s,
                  .vMax = u"10"_s,
                  .vStep = u"2"_s,
                  .v0 = u"10"_s,
                  .a = u"-10"_s});
    m_form->click(u"cmd1"_s);
    m_form->click(u"cmd3"_s);
    PictureBox& pic1 = *m_form->pic1();
    const VelocityLineValues line = m_form->velocityLines().lines().back().values;
    const std::optional<VisibleSpan> span = VisiblePart(line, pic1.areaSize());
    QVERIFY(span);
    const bool spans = vMin == -10.0;
    QCOMPARE(span->to == 2.0, spans);
    // The line's last point on the picture: the bottom right corner, or nowhere near it.
    QCOMPARE(pic1.snapshot().pixel(pic1.areaSize().width() - 1, pic1.areaSize().height() - 1) ==
                 PlotColor.toRgb(),
             spans);

    auto& displacement = *m_form->findChild<DisplacementMenu*>();
    displacement.show(line, {0, 2});
    const QStringList text = displacement.layer().shading()->text;
    QVERIFY2(text.value(1).endsWith(u" = 0 м"_s), qPrintable(text.join(u'\n')));
    QCOMPARE(text.value(2), u"путь l = 10 м"_s);
    QCOMPARE(text.contains(u"линия выходит за край графика"_s), !spans);
    if (!spans)
        return;
    // Equal triangles, each tinted but for its row on the axis and its pixels on the line: the box
    // stands clear of both.
    const QImage tints = pic1.composedSnapshot();
    const int above = count(tints, Above), below = count(tints, Below);
    QVERIFY2(above > 1000, qPrintable(QString::number(above)));
    QVERIFY2(std::abs(above - below) <= pic1.areaSize().width(),
             qPrintable(u"%1 above, %2 below"_s.arg(above).arg(below)));
}

QTEST_MAIN(TestLowerEndSetting)
#include "tst_lowerendsetting.moc"
