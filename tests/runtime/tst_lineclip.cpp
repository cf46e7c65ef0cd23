// The one line clipper: what is left of a segment, exact on the edges, and nothing of a segment
// beyond one edge however far its ends lie.
#include "runtime/lineclip.h"

#include <QLineF>
#include <QTest>

class TestLineClip : public QObject {
    Q_OBJECT
private slots:
    void clips_data();
    void clips();
};

void TestLineClip::clips_data() {
    QTest::addColumn<QLineF>("segment");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QLineF>("clipped");
    // The area of 100 by 100 pixels, whose edges lie half a pixel beyond its outer centres.
    QTest::newRow("inside") << QLineF(10, 10, 20, 30) << true << QLineF(10, 10, 20, 30);
    QTest::newRow("into it across the left edge")
        << QLineF(-10.5, 0, 9.5, 20) << true << QLineF(-0.5, 10, 9.5, 20);
    QTest::newRow("out of it, far beyond a corner")
        << QLineF(10, 10, 1e20, 1e20) << true << QLineF(10, 10, 99.5, 99.5);
    // From the far end the fractions of the way to the right and the bottom edge both round to
    // 1; the bottom is crossed first.
    QTest::newRow("the far end first")
        << QLineF(1e20, 1e20, 50, 60) << true << QLineF(89.5, 99.5, 50, 60);
    QTest::newRow("a steep end far away")
        << QLineF(50, 50, 50 + 1e-3, -1e20) << true << QLineF(50, 50, 50, -0.5);
    QTest::newRow("past a corner") << QLineF(-10, 5, 5, -10) << false << QLineF();
    QTest::newRow("beyond the left edge, an end far away")
        << QLineF(-1, 50, -1e300, 1e300) << false << QLineF();
    // Its fraction of the way to the left edge rounds to 0: only the exact check sees it beyond.
    QTest::newRow("a hair beyond the left edge, an end far away")
        << QLineF(-0.5000000000000001, 50, -1e308, 50) << false << QLineF();
    QTest::newRow("beyond the bottom, an end far away")
        << QLineF(50, 100, 1e300, 1e300) << false << QLineF();
}

void TestLineClip::clips() {
    QFETCH(QLineF, segment);
    QFETCH(bool, left);
    QFETCH(QLineF, clipped);
    double x0 = segment.x1(), y0 = segment.y1(), x1 = segment.x2(), y1 = segment.y2();
    QCOMPARE(clipSegment(x0, y0, x1, y1, -0.5, -0.5, 99.5, 99.5), left);
    // Exactly, not within QCOMPARE's tolerance for doubles: an edge is the edge.
    if (left)
        QCOMPARE((QList<double>{x0, y0, x1, y1}),
                 (QList<double>{clipped.x1(), clipped.y1(), clipped.x2(), clipped.y2()}));
}

QTEST_APPLESS_MAIN(TestLineClip)
#include "tst_lineclip.moc"
