// The unit grid: which lines DrawGrid hands to the surface, and in which order; with thousands of
// lines to a pixel, the pixels the line-by-line loop leaves.
#include "plotting/operations.h"
#include "runtime/picturebox.h"
#include "support/pixels.h"
#include "support/pointbypoint.h"
#include "support/recording_surface.h"

#include <initializer_list>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString number(double value) {
    return QString::number(value, 'g', 10);
}

QString scale(double tMax, double vMax) {
    return u"Scale(-1,%1,%2,-1)"_s.arg(number(vMax), number(tMax));
}

// Lines across the whole window at the given heights, then at the given times, in that order.
QStringList grid(double tMax, double vMax, std::initializer_list<double> vs,
                 std::initializer_list<double> ts) {
    QStringList lines;
    for (const double v : vs)
        lines << u"Line(-1,%1,%2,%1,#e0e0e0)"_s.arg(number(v), number(tMax));
    for (const double t : ts)
        lines << u"Line(%1,-1,%1,%2,#e0e0e0)"_s.arg(number(t), number(vMax));
    return lines;
}

} // namespace

class TestGrid : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void sameAsLineByLine_data();
    void sameAsLineByLine();
};

void TestGrid::lines_data() {
    QTest::addColumn<QString>("tMax");
    QTest::addColumn<QString>("vMax");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("tMax 10, vMax 8")
        << u"10"_s << u"8"_s
        << QStringList{scale(10, 8)} +
               grid(10, 8, {-1, 1, 2, 3, 4, 5, 6, 7, 8}, {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    QTest::newRow("vMax 7.5: no line on the top edge")
        << u"3"_s << u"7.5"_s
        << QStringList{scale(3, 7.5)} + grid(3, 7.5, {-1, 1, 2, 3, 4, 5, 6, 7}, {-1, 1, 2, 3});
    QTest::newRow("empty fields") << QString() << QString()
                                  << QStringList{scale(0, 0)} + grid(0, 0, {-1}, {-1});
    QTest::newRow("tMax 0.5") << u"0.5"_s << u"2"_s
                              << QStringList{scale(0.5, 2)} + grid(0.5, 2, {-1, 1, 2}, {-1});
    QTest::newRow("comma in the fields")
        << u"2,5"_s << u"1,5"_s
        << QStringList{scale(2.5, 1.5)} + grid(2.5, 1.5, {-1, 1}, {-1, 1, 2});
    // A window of zero width: the surface decides what it draws, the operation does not fail.
    QTest::newRow("tMax -1") << u"-1"_s << u"2"_s
                             << QStringList{scale(-1, 2)} + grid(-1, 2, {-1, 1, 2}, {-1});
    QTest::newRow("negative vMax")
        << u"2"_s << u"-3"_s << QStringList{scale(2, -3)} + grid(2, -3, {-1}, {-1, 1, 2});
}

void TestGrid::lines() {
    QFETCH(QString, tMax);
    QFETCH(QString, vMax);
    QFETCH(QStringList, expected);

    RecordingSurface pic1;
    // Label steps of 0 would stop DrawAxes; the grid's spacing never depends on them.
    DrawGrid(FieldTexts{.tMax = tMax,
                        .tStep = u"0"_s,
                        .vMax = vMax,
                        .vStep = u"0"_s,
                        .v0 = u"5"_s,
                        .a = u"5"_s},
             pic1);

    QCOMPARE(pic1.log(), expected);
}

void TestGrid::sameAsLineByLine_data() {
    QTest::addColumn<QString>("tMax");
    QTest::addColumn<QString>("vMax");
    QTest::addColumn<QSize>("area");
    QTest::newRow("tMax 10, vMax 8") << u"10"_s << u"8"_s << Pic1Size;
    // Lines one way only are many, so that a row (or column) left out shows between the few lines
    // the other way.
    QTest::newRow("many lines to a row") << u"10"_s << u"50000"_s << Pic1Size;
    QTest::newRow("many lines to a column") << u"20000"_s << u"10"_s << Pic1Size;
    QTest::newRow("rows less than a line apart") << u"10"_s << u"700,5"_s << Pic1Size;
    QTest::newRow("columns less than a line apart") << u"1000"_s << u"10"_s << Pic1Size;
    QTest::newRow("negative vMax") << u"3000"_s << u"-3"_s << Pic1Size;
    QTest::newRow("one pixel high") << u"5000"_s << u"5000"_s << QSize(611, 1);
    QTest::newRow("a small area") << u"30"_s << u"2000"_s << QSize(23, 19);
}

// Lines covering a row or column a line just drawn covers are left out: the pixels stay those of
// drawing every line.
void TestGrid::sameAsLineByLine() {
    QFETCH(QString, tMax);
    QFETCH(QString, vMax);
    QFETCH(QSize, area);
    const double t = tMax.toDouble();
    const double v = QString(vMax).replace(u',', u'.').toDouble();

    PictureBox fast;
    PictureBox reference;
    for (PictureBox* pic1 : {&fast, &reference}) {
        pic1->resize(area);
        pic1->Cls();
    }
    const FieldTexts fields{tMax, u"1"_s, vMax, u"1"_s, u"0"_s, u"0"_s};
    DrawGrid(fields, fast);
    reference.Scale(-1, v, t, -1);
    const auto horizontal = [&](double at) {
        reference.Line(-1.0f, float(at), float(t), float(at), GridColor);
    };
    const auto vertical = [&](double at) {
        reference.Line(float(at), -1.0f, float(at), float(v), GridColor);
    };
    LineByLine(-1, -1, 1, horizontal);
    LineByLine(1, v, 1, horizontal);
    LineByLine(-1, -1, 1, vertical);
    LineByLine(1, t, 1, vertical);

    QVERIFY(!pixelsOtherThan(reference.snapshot(), White).isEmpty());
    QVERIFY(fast.snapshot() == reference.snapshot());

    // Each row and column is drawn once, however many lines land on it.
    RecordingSurface recorder;
    recorder.area = area;
    DrawGrid(fields, recorder);
    const auto drawn = recorder.only(SurfaceCall::Line);
    QVERIFY2(int(drawn.size()) <= 2 * (area.width() + area.height()) + 8,
             qPrintable(QString::number(drawn.size())));
}

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
