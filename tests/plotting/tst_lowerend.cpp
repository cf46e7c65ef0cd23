// The v axis from a lower end other than -1, call by call against a recording surface: every
// drawing's window starts v there, the v axis, its first label and the grid's lines with it.
#include "plotting/operations.h"
#include "support/recording_surface.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

FieldTexts axesFrom(double vMin) {
    return {.tMax = u"2"_s,
            .tStep = u"1"_s,
            .vMax = u"10"_s,
            .vStep = u"2"_s,
            .v0 = u"10"_s,
            .a = u"-10"_s,
            .vMin = vMin};
}

QStringList calls(const RecordingSurface& surface, SurfaceCall::Kind kind) {
    QStringList texts;
    for (const SurfaceCall& call : surface.only(kind))
        texts << call.toString();
    return texts;
}

} // namespace

class TestLowerEnd : public QObject {
    Q_OBJECT
private slots:
    void axesStartAtTheLowerEnd_data();
    void axesStartAtTheLowerEnd();
    void gridStartsAtTheLowestWholeV_data();
    void gridStartsAtTheLowestWholeV();
    void velocityLineInTheSameWindow();
};

void TestLowerEnd::axesStartAtTheLowerEnd_data() {
    QTest::addColumn<double>("vMin");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("vAxis");
    QTest::addColumn<QString>("firstVLabel");
    QTest::newRow("-1, the default")
        << -1.0 << u"Scale(-1,10,2,-1)"_s << u"Line(0,-1,0,10,#00ffff)"_s << u"PSet(0,-2)"_s;
    QTest::newRow("-10, a whole number of steps")
        << -10.0 << u"Scale(-1,10,2,-10)"_s << u"Line(0,-10,0,10,#00ffff)"_s << u"PSet(0,-10)"_s;
    // -2,5 ÷ 2 rounded down is -2: the first label, at -4, lies below the window as -2 does at -1.
    QTest::newRow("-2,5, between two steps")
        << -2.5 << u"Scale(-1,10,2,-2.5)"_s << u"Line(0,-2.5,0,10,#00ffff)"_s << u"PSet(0,-4)"_s;
}

void TestLowerEnd::axesStartAtTheLowerEnd() {
    QFETCH(double, vMin);
    QFETCH(QString, window);
    QFETCH(QString, vAxis);
    QFETCH(QString, firstVLabel);
    RecordingSurface pic1;
    DrawAxes(axesFrom(vMin), pic1);
    QCOMPARE(calls(pic1, SurfaceCall::Scale), QStringList{window});
    const QStringList lines = calls(pic1, SurfaceCall::Line);
    // The t axis stays where it is, from t = -1.
    QCOMPARE(lines, (QStringList{u"Line(-1,0,2,0,#00ffff)"_s, vAxis}));
    const QStringList log = pic1.log();
    const qsizetype afterVAxis = log.indexOf(vAxis) + 1;
    QCOMPARE(log.value(afterVAxis), firstVLabel);
}

void TestLowerEnd::gridStartsAtTheLowestWholeV_data() {
    QTest::addColumn<double>("vMin");
    QTest::addColumn<QList<double>>("below"); // the horizontal lines under v = 0
    QTest::newRow("-1, the default") << -1.0 << QList<double>{-1};
    QTest::newRow("-3") << -3.0 << QList<double>{-3, -2, -1};
    QTest::newRow("-2,5: whole v only") << -2.5 << QList<double>{-2, -1};
    QTest::newRow("-0,5: none below 0") << -0.5 << QList<double>{};
}

void TestLowerEnd::gridStartsAtTheLowestWholeV() {
    QFETCH(double, vMin);
    QFETCH(QList<double>, below);
    RecordingSurface pic1;
    DrawGrid(axesFrom(vMin), pic1);
    QCOMPARE(calls(pic1, SurfaceCall::Scale),
             QStringList{u"Scale(-1,10,2,%1)"_s.arg(QString::number(vMin))});
    QList<double> horizontalBelow;
    for (const SurfaceCall& line : pic1.only(SurfaceCall::Line)) {
        if (line.y1 == line.y2 && line.y1 < 0)
            horizontalBelow << line.y1;
        // Every vertical line runs from the window's bottom to its top.
        if (line.x1 == line.x2) {
            QCOMPARE(line.y1, double(float(vMin)));
            QCOMPARE(line.y2, 10.0);
        }
    }
    QCOMPARE(horizontalBelow, below);
}

void TestLowerEnd::velocityLineInTheSameWindow() {
    RecordingSurface pic1;
    PlotVelocity(axesFrom(-10), pic1);
    QCOMPARE(calls(pic1, SurfaceCall::Scale), QStringList{u"Scale(-1,10,2,-10)"_s});
    QCOMPARE(ReadVelocityLine(axesFrom(-10)).window().bottom, -10.0);
    // Drawn in another window, the same v0 and a are another line.
    QVERIFY(ReadVelocityLine(axesFrom(-10)) != ReadVelocityLine(axesFrom(-1)));
}

QTEST_MAIN(TestLowerEnd)
#include "tst_lowerend.moc"
