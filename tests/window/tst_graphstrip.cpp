// The strip under pic1: the read-out on the left, the progress bar and «Остановить» on the right,
// sized from the strip's font, each side keeping its share whatever its parts show or hide.
#include "support/shown_form1.h"
#include "window/graph/drawingprogress.h"
#include "window/graph/graphstrip.h"
#include "window/graph/readout/readout.h"

#include <memory>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QRect inWindow(const QWidget& widget) {
    return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
}

// A window with an area and the strip under it, as the program's window has them.
struct StripWindow {
    static constexpr int AreaWidth = 760;
    explicit StripWindow(qreal pointSize) {
        window.resize(800, 300);
        area.setGeometry(20, 10, AreaWidth, 250);
        QFont font(u"Tahoma"_s);
        font.setPointSizeF(pointSize);
        area.setFont(font);
        strip = new GraphStrip(area, &window);
        reading = new QLabel(u"t = 4,25 с   v = 3,10 м/с"_s);
        strip->addLeft(reading);
        progress = new DrawingProgress(&strip->rightSide());
        strip->addRight(progress);
    }
    QWidget window;
    QWidget area{&window};
    GraphStrip* strip;
    QLabel* reading;
    DrawingProgress* progress;
};

} // namespace

class TestGraphStrip : public QObject {
    Q_OBJECT
private slots:
    void underPic1SplitBetweenTheReadOutAndTheProgress();
    void partsSizedFromTheFont_data();
    void partsSizedFromTheFont();
    void partsKeepTheirPlacesWhateverTheOthersShow();
};

// The read-out from pic1's left edge over three fifths of the strip, the progress at its right
// end, both from pic1's bottom to the window's, the bar and the button centred in it.
void TestGraphStrip::underPic1SplitBetweenTheReadOutAndTheProgress() {
    ShownForm1 form;
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect pic1 = form.pic1()->geometry();
    auto* readOut = form.findChild<ReadOut*>();
    auto* progress = form.findChild<DrawingProgress*>();
    QVERIFY(readOut && progress);
    const QRect reading = inWindow(*readOut);
    const QRect right = inWindow(*progress);
    QCOMPARE(reading.topLeft(), QPoint(pic1.left(), pic1.bottom() + 1));
    QCOMPARE(reading.bottom(), form.height() - 1);
    const double share =
        double(GraphStrip::LeftStretch) / (GraphStrip::LeftStretch + GraphStrip::RightStretch);
    QVERIFY2(std::abs(reading.width() - pic1.width() * share) < 1,
             qPrintable(QString::number(reading.width())));
    QCOMPARE(right.left(), reading.right() + 1);
    QCOMPARE(right.right(), pic1.right());
    QCOMPARE(right.top(), reading.top());
    QCOMPARE(right.bottom(), reading.bottom());
    // As a long drawing shows it.
    progress->show();
    QTRY_VERIFY(progress->bar().isVisible());
    const QRect bar = inWindow(progress->bar());
    const QRect button = inWindow(progress->stopButton());
    QCOMPARE(inWindow(*progress), right);
    QCOMPARE(bar.left(), right.left());
    QCOMPARE(button.right(), right.right());
    for (const QRect& part : {bar, button})
        QVERIFY2(std::abs(part.center().y() - right.center().y()) <= 1,
                 qPrintable(u"%1 in %2"_s.arg(part.center().y()).arg(right.center().y())));
    QCOMPARE(progress->stopButton().font(), form.pic1()->font());
    QCOMPARE(progress->stopButton().text(), u"Остановить"_s);
}

void TestGraphStrip::partsSizedFromTheFont_data() {
    QTest::addColumn<qreal>("pointSize");
    QTest::newRow("the window's 8,25 pt") << 8.25;
    QTest::newRow("16 pt") << 16.0;
}

// The button as large as its text needs, the bar's inside as tall as a small letter, a
// character's width between them.
void TestGraphStrip::partsSizedFromTheFont() {
    QFETCH(qreal, pointSize);
    StripWindow shown(pointSize);
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    shown.progress->show();
    QTRY_VERIFY(shown.progress->bar().width() > 0);
    const QFontMetrics metrics(shown.area.font());
    const QPushButton& stop = shown.progress->stopButton();
    QCOMPARE(stop.size(), stop.sizeHint());
    QVERIFY(stop.width() > metrics.horizontalAdvance(stop.text()));
    QVERIFY(stop.height() > metrics.height());
    const QRect bar = inWindow(shown.progress->bar());
    QCOMPARE(bar.height(), metrics.xHeight() + 2);
    QCOMPARE(inWindow(stop).left() - bar.right() - 1, metrics.averageCharWidth());
    QVERIFY(shown.strip->height() >= stop.height());
}

// A reading too long for its side, the progress shown and hidden, one more part on each side:
// the sides keep their shares, and what was there stays where it was.
void TestGraphStrip::partsKeepTheirPlacesWhateverTheOthersShow() {
    StripWindow shown(8.25);
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const QRect reading = inWindow(*shown.reading);
    const QRect leftSide = inWindow(shown.strip->leftSide());
    QCOMPARE(reading, leftSide);
    QCOMPARE(leftSide.width(), StripWindow::AreaWidth * 3 / 5);

    shown.progress->show();
    QTRY_COMPARE(inWindow(*shown.progress), inWindow(shown.strip->rightSide()));
    QCOMPARE(inWindow(*shown.reading), reading);
    const QRect progress = inWindow(*shown.progress);
    shown.reading->setText(QString(200, u'9'));
    shown.progress->hide();
    QCoreApplication::sendPostedEvents();
    shown.progress->show();
    QTRY_COMPARE(inWindow(*shown.reading), reading);
    QCOMPARE(inWindow(*shown.progress), progress);

    auto* more = new QLabel(u"x"_s);
    shown.strip->addRight(more);
    more->show();
    QTRY_VERIFY(inWindow(*more).left() > inWindow(*shown.progress).right());
    QCOMPARE(inWindow(*more).right(), inWindow(shown.strip->rightSide()).right());
    QCOMPARE(inWindow(*shown.reading), reading);
}

QTEST_MAIN(TestGraphStrip)
#include "tst_graphstrip.moc"
