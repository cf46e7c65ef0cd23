// Drawings that would go beyond their bound: each is refused at the loop that would, before its
// first pass, with a warning that names the field to change; what came before stays drawn. The
// velocity line has no bound.
#include "plotting/fieldinput.h"
#include "plotting/operations.h"
#include "runtime/failure.h"
#include "support/recording_surface.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Far fewer calls than any refused loop would make, far more than what comes before it.
constexpr std::size_t MostCalls = 5000;

QString n(double value) {
    return QString::number(value, 'g', 10);
}
// Line and PSet take single precision.
QString f(double value) {
    return n(float(value));
}

QString scale(double tMax, double vMax) {
    return u"Scale(-1,%1,%2,-1)"_s.arg(n(vMax), n(tMax));
}

// The grid's lines from -1 to vMax, then its line at t = -1.
QStringList gridBeforeTheVerticalLines(double tMax, double vMax) {
    QStringList log{scale(tMax, vMax), u"Line(-1,-1,%1,-1,#e0e0e0)"_s.arg(f(tMax))};
    for (int v = 1; v <= vMax; ++v)
        log << u"Line(-1,%1,%2,%1,#e0e0e0)"_s.arg(v).arg(f(tMax));
    return log << u"Line(-1,-1,-1,%1,#e0e0e0)"_s.arg(f(vMax));
}

FieldTexts fields(const QString& tMax, const QString& tStep, const QString& vMax,
                  const QString& vStep) {
    return {tMax, tStep, vMax, vStep, u"0"_s, u"1"_s};
}

} // namespace

Q_DECLARE_METATYPE(Operation*)

class TestBounds : public QObject {
    Q_OBJECT
private slots:
    void refusedAtTheLoop_data();
    void refusedAtTheLoop();
    void withinTheBoundRuns_data();
    void withinTheBoundRuns();
    void theLineHasNoBound_data();
    void theLineHasNoBound();
};

void TestBounds::refusedAtTheLoop_data() {
    QTest::addColumn<Operation*>("operation");
    QTest::addColumn<FieldTexts>("fields");
    QTest::addColumn<QStringList>("drawnBefore");
    QTest::addColumn<QStringList>("named");

    const QString tMaxName = FieldOf(&FieldTexts::tMax).name.toString();
    const QString tStepName = FieldOf(&FieldTexts::tStep).name.toString();
    const QString vMaxName = FieldOf(&FieldTexts::vMax).name.toString();
    const QString vStepName = FieldOf(&FieldTexts::vStep).name.toString();
    // The number has no exponent: 1e16 would read as 1.
    for (const auto& [row, tMax] : {std::pair{"1e20", u"100000000000000000000"_s},
                                    std::pair{"1e16", u"10000000000000000"_s}}) {
        const double t = tMax.toDouble();
        const FieldTexts typed = fields(tMax, u"1"_s, u"10"_s, u"2"_s);
        QTest::addRow("axes, t max %s", row)
            << &DrawAxes << typed
            << QStringList{scale(t, 10), u"Line(-1,0,%1,0,#00ffff)"_s.arg(f(t))}
            << QStringList{tMaxName, tStepName, u"150\u00A0000\u00A0000"_s};
        QTest::addRow("grid, t max %s", row)
            << &DrawGrid << typed << gridBeforeTheVerticalLines(t, 10) << QStringList{tMaxName};
    }

    // The t labels from -2 to 8 and the caption come before the v labels.
    QStringList tAxisPart{scale(10, 1e20), u"Line(-1,0,10,0,#00ffff)"_s};
    for (int t = -2; t <= 8; t += 2)
        tAxisPart << u"PSet(%1,0)"_s.arg(t) << u"Print(%1)"_s.arg(t);
    tAxisPart << u"PSet(9,0,#00ffff)"_s << u"Print(t, с)"_s
              << u"Line(0,-1,0,%1,#00ffff)"_s.arg(f(1e20));
    QTest::newRow("axes, v max 1e20")
        << &DrawAxes << fields(u"10"_s, u"2"_s, u"100000000000000000000"_s, u"1"_s) << tAxisPart
        << QStringList{vMaxName, vStepName};
    QTest::newRow("grid, v max 1e20")
        << &DrawGrid << fields(u"10"_s, u"2"_s, u"100000000000000000000"_s, u"1"_s)
        << QStringList{scale(10, 1e20), u"Line(-1,-1,10,-1,#e0e0e0)"_s}
        << QStringList{vMaxName, u"400\u00A0000\u00A0000"_s};

    // Just beyond: the t labels from -1 to 1.5·10^8 - 1 are one too many.
    QTest::newRow("axes, one label too many")
        << &DrawAxes << fields(u"150000000"_s, u"1"_s, u"10"_s, u"2"_s)
        << QStringList{scale(1.5e8, 10), u"Line(-1,0,150000000,0,#00ffff)"_s}
        << QStringList{tMaxName, tStepName};
    // The vertical lines get what the 12 lines before them left of the bound.
    QTest::newRow("grid, one line too many")
        << &DrawGrid << fields(u"499999989"_s, u"1"_s, u"10"_s, u"2"_s)
        << gridBeforeTheVerticalLines(499999989, 10) << QStringList{tMaxName};
}

void TestBounds::refusedAtTheLoop() {
    QFETCH(Operation*, operation);
    QFETCH(FieldTexts, fields);
    QFETCH(QStringList, drawnBefore);
    QFETCH(QStringList, named);

    RecordingSurface pic1;
    pic1.mostCalls = MostCalls;
    try {
        operation(fields, pic1);
        QFAIL("the drawing was not refused");
    } catch (const Failure& failure) {
        for (const QString& part : named)
            QVERIFY2(failure.message().contains(part), qPrintable(failure.message()));
        QVERIFY2(failure.message().contains(u"Введите"_s), qPrintable(failure.message()));
    } catch (const RecordingSurface::RanOn&) {
        QFAIL("the drawing ran on past its bound");
    }
    QCOMPARE(pic1.log(), drawnBefore);
}

void TestBounds::withinTheBoundRuns_data() {
    QTest::addColumn<Operation*>("operation");
    QTest::addColumn<FieldTexts>("fields");

    QTest::newRow("axes, 1.5·10^8 t labels")
        << &DrawAxes << fields(u"149999999"_s, u"1"_s, u"10"_s, u"2"_s);
    QTest::newRow("line to the t max a refusal suggests")
        << &PlotVelocity << fields(u"40000000"_s, u"1"_s, u"10"_s, u"2"_s);
    QTest::newRow("grid, vertical lines up to the bound")
        << &DrawGrid << fields(u"499999988"_s, u"1"_s, u"10"_s, u"2"_s);
    QTest::newRow("grid, horizontal lines up to the bound")
        << &DrawGrid << fields(u"10"_s, u"1"_s, u"499999999"_s, u"2"_s);
}

// Drawings at the bound are not refused: they run on into the recording surface's limit.
void TestBounds::withinTheBoundRuns() {
    QFETCH(Operation*, operation);
    QFETCH(FieldTexts, fields);

    RecordingSurface pic1;
    pic1.mostCalls = MostCalls;
    try {
        operation(fields, pic1);
        QFAIL("the drawing ended");
    } catch (const Failure& failure) {
        QFAIL(qPrintable(failure.message()));
    } catch (const RecordingSurface::RanOn&) {
    }
}

void TestBounds::theLineHasNoBound_data() {
    QTest::addColumn<Operation*>("operation");
    QTest::addColumn<QString>("tMax");
    for (const auto& [name, operation] :
         {std::pair{"line", &PlotVelocity}, std::pair{"erasing", &EraseVelocity}})
        for (const QString& tMax : {u"60000000"_s, u"10000000000000000"_s,
                                    u"100000000000000000000"_s, u"1"_s + QString(300, u'0')})
            QTest::addRow("%s, t max of %lld digits", name, qlonglong(tMax.size()))
                << operation << tMax;
}

// The counter stops moving below 2^44, so no t maximum makes more passes than a count holds, and
// the line sets each pixel once: any t maximum draws, in far fewer calls than the bound allowed.
void TestBounds::theLineHasNoBound() {
    QFETCH(Operation*, operation);
    QFETCH(QString, tMax);

    RecordingSurface pic1;
    pic1.area = QSize(611, 553);
    pic1.mostCalls = MostCalls;
    try {
        operation(fields(tMax, u"1"_s, u"10"_s, u"2"_s), pic1);
    } catch (const Failure& failure) {
        QFAIL(qPrintable(failure.message()));
    } catch (const RecordingSurface::RanOn&) {
        QFAIL("the line took more calls than it has pixels");
    }
    QVERIFY(pic1.only(SurfaceCall::PSet).size() > 1);
}

QTEST_GUILESS_MAIN(TestBounds)
#include "tst_bounds.moc"
