// DrawAxes call by call against a recording surface: the world window, both axes, their labels
// and captions, and where each failure stops the drawing.
#include "plotting/fieldinput.h"
#include "plotting/operations.h"
#include "runtime/failure.h"
#include "support/recording_surface.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Takes only the four texts that the axes rows vary. v0 and a stay empty, and ReadNumber turns an
// empty text into 0 instead of failing.
FieldTexts axisFields(const QString& tMax, const QString& tStep, const QString& vMax,
                      const QString& vStep) {
    return FieldTexts{
        .tMax = tMax, .tStep = tStep, .vMax = vMax, .vStep = vStep, .v0 = {}, .a = {}};
}

// The (t or v) coordinates of the label points, in order: PSets without a color.
QList<double> labelPoints(const RecordingSurface& surface, bool onTAxis) {
    // A label at 0 lies at the origin and passes the test for either axis. A caller that hands
    // over a whole drawing therefore gets the other axis's 0 mixed in, which is why labelPositions
    // splits the calls first.
    QList<double> points;
    for (const auto& call : surface.only(SurfaceCall::PSet))
        if (!call.color && (onTAxis ? call.y1 == 0.0 : call.x1 == 0.0))
            points << (onTAxis ? call.x1 : call.y1);
    return points;
}

} // namespace

// QTest stores table cells by meta type; this lets a Field pointer be a column, as
// stepLimitsTheMessageNames_data uses it.
Q_DECLARE_METATYPE(const Field*)

Q_DECLARE_METATYPE(FieldTexts)

class TestAxes : public QObject {
    Q_OBJECT
private slots:
    void workedExample();
    // QTest calls the slot ending in _data to fill the rows of the slot with the same name, so the
    // two names must change together.
    void labelPositions_data();
    void labelPositions();
    void labelsShowNoAccumulatedResidue();
    void failureStopsAtItsStep_data();
    void failureStopsAtItsStep();
    void stepLimitsTheMessageNames_data();
    void stepLimitsTheMessageNames();
};

void TestAxes::workedExample() {
    RecordingSurface pic1;
    DrawAxes(axisFields(QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("10"),
                        QStringLiteral("2")),
             pic1);
    // The window's arguments are the left edge, v max, t max and the bottom edge; both axes start
    // at -1, not at the origin.
    QStringList expected{QStringLiteral("Scale(-1,10,10,-1)"),
                         QStringLiteral("Line(-1,0,10,0,#00ffff)")};
    // Each label is a pair of calls: a PSet without a color at the label point, then the Print of
    // its text. With maximum 10 and step 2 the labels run from -2 to 8, one step short of the
    // maximum.
    for (int t = -2; t <= 8; t += 2)
        expected << QStringLiteral("PSet(%1,0)").arg(t) << QStringLiteral("Print(%1)").arg(t);
    // The caption's PSet carries the axis color, which is how the other tests tell it from a
    // label.
    expected << QStringLiteral("PSet(9,0,#00ffff)") << QStringLiteral("Print(t, с)")
             << QStringLiteral("Line(0,-1,0,10,#00ffff)");
    for (int v = -2; v <= 8; v += 2)
        expected << QStringLiteral("PSet(0,%1)").arg(v) << QStringLiteral("Print(%1)").arg(v);
    // The v caption sits at v max itself, 10, while the t caption above stands at 9.
    expected << QStringLiteral("PSet(0,10,#00ffff)") << QStringLiteral("Print(  v, м/с)");
    // Comparing the whole log also catches an extra call or a changed order, not just a wrong
    // coordinate.
    QCOMPARE(pic1.log(), expected);
}

void TestAxes::labelPositions_data() {
    QTest::addColumn<QString>("tMax");
    QTest::addColumn<QString>("tStep");
    QTest::addColumn<QString>("vMax");
    QTest::addColumn<QString>("vStep");
    QTest::addColumn<QList<double>>("tLabels");
    QTest::addColumn<double>("tCaption");
    QTest::addColumn<QList<double>>("vLabels");

    // The slack of 1e-9 keeps the end in the list when repeated addition lands a hair above it.
    const auto range = [](double from, double to, double step) {
        QList<double> values;
        for (double value = from; value <= to + 1e-9; value += step)
            values << value;
        return values;
    };
    QTest::newRow("unit steps: caption on the right edge")
        << "10"
        << "1"
        << "10"
        << "1" << range(-1, 9, 1) << 10.0 << range(-1, 9, 1);
    // The two maxima differ here, so each axis must use its own: the t labels end at 10 - 2 = 8,
    // the v labels at 8 - 2 = 6.
    QTest::newRow("steps of 2") << "10"
                                << "2"
                                << "8"
                                << "2" << range(-2, 8, 2) << 9.0 << range(-2, 6, 2);
    // A t step below 1 still ends the labels a whole unit short of the maximum: at 9, not at 9.5.
    QTest::newRow("half step") << "10"
                               << "0.5"
                               << "4"
                               << "1" << range(-1, 9, 0.5) << 10.0 << range(-1, 3, 1);
    // The v step is rounded to a whole number, unlike the half t step above: 1.5 becomes 2, so the
    // labels go from -2 to 6 - 2 = 4.
    QTest::newRow("v step 1.5 rounds to 2") << "4"
                                            << "1"
                                            << "6"
                                            << "1.5" << range(-1, 3, 1) << 4.0 << range(-2, 4, 2);
    // The tie goes down to the even 2, giving the same labels as 1.5. The step is typed with a
    // decimal comma.
    QTest::newRow("v step 2.5 rounds to even 2")
        << "4"
        << "1"
        << "6"
        << "2,5" << range(-1, 3, 1) << 4.0 << range(-2, 4, 2);
    // Counting down from 1 * -1 = -1 towards 10 - (-1) = 11 makes no pass; -0.5 rounds to 0.
    QTest::newRow("negative t step") << "10"
                                     << "-1"
                                     << "3"
                                     << "1" << QList<double>() << 10.0 << range(-1, 2, 1);
    // Here the countdown does run: from -1 to -5 - (-1) = -4, four labels, with the caption at t
    // max.
    QTest::newRow("negative t step counting down to a negative end")
        << "-5"
        << "-1"
        << "3"
        << "1" << QList<double>{-1, -2, -3, -4} << -5.0 << range(-1, 2, 1);
}

void TestAxes::labelPositions() {
    QFETCH(QString, tMax);
    QFETCH(QString, tStep);
    QFETCH(QString, vMax);
    QFETCH(QString, vStep);
    QFETCH(QList<double>, tLabels);
    QFETCH(double, tCaption);
    QFETCH(QList<double>, vLabels);

    RecordingSurface pic1;
    DrawAxes(axisFields(tMax, tStep, vMax, vStep), pic1);

    // The label loops run one after the other with the t axis first; split at the v axis line.
    const QStringList log = pic1.log();
    // The t axis line starts at t = -1, so the first line with both ends at t = 0 is the v axis.
    const auto vAxisAt = std::find_if(pic1.calls.begin(), pic1.calls.end(), [](const auto& call) {
        return call.kind == SurfaceCall::Line && call.x1 == 0.0 && call.x2 == 0.0;
    });
    QVERIFY(vAxisAt != pic1.calls.end());
    RecordingSurface tPart, vPart;
    // The v axis line itself goes to the second part, where labelPoints skips it because it is not
    // a PSet.
    tPart.calls.assign(pic1.calls.begin(), vAxisAt);
    vPart.calls.assign(vAxisAt, pic1.calls.end());

    const QList<double> tPoints = labelPoints(tPart, true);
    // The sizes must agree before the loop, which indexes both lists with the same i.
    QCOMPARE(tPoints.size(), tLabels.size());
    for (qsizetype i = 0; i < tPoints.size(); ++i)
        QVERIFY2(qAbs(tPoints[i] - tLabels[i]) < 1e-6, qPrintable(log.join(u' ')));
    // The v step is already a whole number, so its counter gathers no residue and needs no
    // tolerance, unlike the t points above.
    QCOMPARE(labelPoints(vPart, false), vLabels);

    const auto captions = pic1.only(SurfaceCall::PSet);
    // The t axis is drawn first, so the first PSet with a color is its caption; the last PSet of
    // the drawing is the v caption.
    const auto tCaptionPoint = std::find_if(
        captions.begin(), captions.end(), [](const auto& call) { return call.color.has_value(); });
    QCOMPARE(tCaptionPoint->x1, tCaption);
    QCOMPARE(tCaptionPoint->color, AxisColor);
    QCOMPARE(captions.back().y1, double(float(vMax.toDouble())));
    QCOMPARE(pic1.calls.back().text, QStringLiteral("  v, м/с"));
}

// Each label point stays at the accumulated counter; only its text is cleaned of the residue.
void TestAxes::labelsShowNoAccumulatedResidue() {
    RecordingSurface pic1;
    DrawAxes(axisFields(QStringLiteral("1,2"), QStringLiteral("0,1"), QStringLiteral("1"),
                        QStringLiteral("1")),
             pic1);
    QStringList tTexts;
    // Calls 0 and 1 are the window and the t axis line; from 2 on, PSet and Print alternate. The
    // loop ends at the caption, the first PSet with a color.
    for (std::size_t i = 2; i + 1 < pic1.calls.size(); i += 2) {
        if (pic1.calls[i].kind != SurfaceCall::PSet || pic1.calls[i].color)
            break;
        tTexts << pic1.calls[i + 1].text;
    }
    // The labels end at 1.2 - 1 = 0.2. Adding 0.1 ten times to -1 leaves about -1.4e-16 in a
    // double, yet the text must be a plain 0.
    const QStringList expected{"-1",   "-0,9", "-0,8", "-0,7", "-0,6", "-0,5", "-0,4",
                               "-0,3", "-0,2", "-0,1", "0",    "0,1",  "0,2"};
    QCOMPARE(tTexts.mid(0, expected.size()), expected);
}

void TestAxes::failureStopsAtItsStep_data() {
    QTest::addColumn<FieldTexts>("fields");
    QTest::addColumn<QString>("lastDrawn"); // the last call before the failure, or empty
    QTest::addColumn<QString>("fieldName");

    // An empty step reads as 0, so it fails at the same place as the typed zero in the next row.
    QTest::newRow("empty t step: after the t axis line")
        << axisFields("10", "", "10", "2") << "Line(-1,0,10,0,#00ffff)"
        << FieldOf(&FieldTexts::tStep).name.toString();
    QTest::newRow("zero t step") << axisFields("10", "0", "10", "2") << "Line(-1,0,10,0,#00ffff)"
                                 << FieldOf(&FieldTexts::tStep).name.toString();
    // 30000 fits in 16 bits, yet as a t step it is refused, and only once the t axis line is
    // drawn.
    QTest::newRow("t step too large for its factor")
        << axisFields("10", "30000", "10", "2") << "Line(-1,0,10,0,#00ffff)"
        << FieldOf(&FieldTexts::tStep).name.toString();
    // 0.4 is a valid number that becomes 0 by rounding; the failure comes only when the step is
    // used, after the whole t axis with its labels.
    QTest::newRow("v step rounding to 0: after the v axis line")
        << axisFields("10", "2", "10", "0.4") << "Line(0,-1,0,10,#00ffff)"
        << FieldOf(&FieldTexts::vStep).name.toString();
    QTest::newRow("empty v step") << axisFields("10", "2", "10", "") << "Line(0,-1,0,10,#00ffff)"
                                  << FieldOf(&FieldTexts::vStep).name.toString();
    // The v step is rounded to 16 bits before the window is set, so this one leaves an empty log,
    // while a v step of 0 gets as far as the v axis line.
    QTest::newRow("v step beyond 16 bits: nothing drawn")
        << axisFields("10", "2", "10", "40000") << QString()
        << FieldOf(&FieldTexts::vStep).name.toString();
    QTest::newRow("t max beyond a double: nothing drawn")
        << axisFields(QString(400, QLatin1Char('9')), "2", "10", "2") << QString()
        << FieldOf(&FieldTexts::tMax).name.toString();
}

void TestAxes::failureStopsAtItsStep() {
    QFETCH(FieldTexts, fields);
    QFETCH(QString, lastDrawn);
    QFETCH(QString, fieldName);
    RecordingSurface pic1;
    try {
        DrawAxes(fields, pic1);
        // QFAIL returns from the test, so the log below is compared only after a Failure was
        // caught.
        QFAIL("DrawAxes did not fail");
    } catch (const Failure& failure) {
        QVERIFY2(failure.message().contains(fieldName), qPrintable(failure.message()));
    }
    const QStringList log = pic1.log();
    // An empty log has no last entry to take; it counts as the empty string that the rows with
    // nothing drawn expect.
    QCOMPARE(log.isEmpty() ? QString() : log.back(), lastDrawn);
}

void TestAxes::stepLimitsTheMessageNames_data() {
    QTest::addColumn<const Field*>("field");
    QTest::newRow("t step") << &FieldOf(&FieldTexts::tStep);
    QTest::newRow("v step") << &FieldOf(&FieldTexts::vStep);
}

// The warning for a step too large names the range to enter; both ends of it, typed as the
// warning writes them, draw, and the whole numbers just beyond them fail.
void TestAxes::stepLimitsTheMessageNames() {
    QFETCH(const Field*, field);
    QStringList limits;
    // The message writes its minus as U+2212, so the pattern looks for that sign and not the ASCII
    // hyphen.
    auto numbers = QRegularExpression(u"−?\\d+"_s).globalMatch(field->whenTooLarge.toString());
    while (numbers.hasNext())
        limits << numbers.next().captured();
    // Exactly two numbers may appear in the message: the loop below takes the first as the lower
    // end and the second as the upper.
    QCOMPARE(limits.size(), 2);

    // Returns the failure's message, or an empty string when the drawing succeeds.
    const auto draw = [&](const QString& step) {
        FieldTexts typed = axisFields(u"10"_s, u"1"_s, u"10"_s, u"1"_s);
        // The field holds a pointer to its member of FieldTexts, so this one line replaces either
        // the t step or the v step; the other stays at 1.
        typed.*field->text = step;
        RecordingSurface pic1;
        try {
            DrawAxes(typed, pic1);
        } catch (const Failure& failure) {
            return failure.message();
        }
        return QString();
    };
    for (int end = 0; end < 2; ++end) {
        const QString& limit = limits[end];
        QVERIFY2(draw(limit).isEmpty(), qPrintable(limit + u": "_s + draw(limit)));
        // One further out at either end: a range of −3 to 3 would try -4 and 4. The sign is
        // changed to ASCII for toInt.
        const int beyond = QString(limit).replace(u'−', u'-').toInt() + (end == 0 ? -1 : 1);
        const QString message = draw(QString::number(beyond));
        // An empty message, meaning the step was drawn, fails here too, since it cannot contain
        // the name.
        QVERIFY2(message.contains(field->name),
                 qPrintable(QString::number(beyond) + u": "_s + message));
    }
}

QTEST_MAIN(TestAxes)
#include "tst_axes.moc"
