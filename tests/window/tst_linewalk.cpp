// The crosshair walked along a velocity line in the real window, from place to place, each told by
// name with the read-out's reading of its pixel, the hidden line's too; Page Up and Down.
#include "support/shown_form1.h"
#include "window/graph/crosshair.h"
#include "window/graph/linewalk/lineplaces.h"
#include "window/graph/nearestline.h"
#include "window/graph/readout/readout.h"
#include "window/graph/readout/readoutspeech.h"
#include "window/notification.h"

#include <memory>
#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

class TestLineWalk : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_form.reset(); }

    void walksTheLineFromPlaceToPlace_data();
    void walksTheLineFromPlaceToPlace();
    void placesNeedTheLineOnBothSides_data();
    void placesNeedTheLineOnBothSides();
    void keepsToItsLineWhereAnotherCrosses();
    void pageKeysStepByTheLabelStep();
    void withoutALineNothingMoves();

private:
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    QString told() const { return m_speech->notification().text(); }
    QPoint at() const { return *m_form->crosshair().pixel(); }

    std::unique_ptr<ShownForm1> m_form;
    PictureBox* m_pic1 = nullptr;
    ReadOut* m_readOut = nullptr;
    ReadOutSpeech* m_speech = nullptr;
};

void TestLineWalk::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_pic1 = m_form->pic1();
    m_readOut = m_form->findChild<ReadOut*>();
    m_speech = m_form->findChild<ReadOutSpeech*>();
    QVERIFY(m_readOut && m_speech);
    // v = 4 − 0,45·t: from 4 down to −0,5 at t = 10, through v = 0 at about 8,9.
    m_form->type({u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"4"_s, u"-0,45"_s});
    m_form->click(u"cmd1"_s);
}

void TestLineWalk::walksTheLineFromPlaceToPlace_data() {
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QStringList>("places");
    const QStringList ends{u"начало линии"_s, u"пересечение с осью t"_s, u"конец линии"_s};
    QStringList crossings{u"начало линии"_s};
    // The line falls through v = 3, 2, 1 and crosses every t from 1 to 9 on its way.
    for (const auto* name : {"t = 1 с", "t = 2 с", "v = 3 м/с", "t = 3 с", "t = 4 с", "v = 2 м/с",
                             "t = 5 с", "t = 6 с", "v = 1 м/с", "t = 7 с", "t = 8 с"})
        crossings << u"пересечение с сеткой "_s + QString::fromUtf8(name);
    crossings << u"пересечение с осью t"_s << u"пересечение с сеткой t = 9 с"_s << u"конец линии"_s;
    QTest::newRow("no grid") << false << false << ends;
    QTest::newRow("grid") << true << false << crossings;
    QTest::newRow("grid, hidden") << true << true << crossings;
}

// Ctrl+Right from the start to the end and Ctrl+Left back: every place in the line's order, each
// on a pixel of the line, told as «name: the read-out's text», so that a number told has the
// read-out's decimals and no more; a hidden line's reading is «на линии» without a value.
void TestLineWalk::walksTheLineFromPlaceToPlace() {
    QFETCH(bool, grid);
    QFETCH(bool, hidden);
    QFETCH(QStringList, places);
    if (grid)
        m_form->click(u"Command1"_s);
    if (hidden)
        m_form->click(u"Command2"_s);
    m_form->click(u"cmd3"_s);
    m_pic1->setFocus();
    QVERIFY(m_form->crosshair().pixel());
    key(Qt::Key_End, Qt::ControlModifier);
    const QPoint end = at();
    key(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(at(), *m_pic1->pixelOf(0, 4));
    QStringList walked;
    QList<QPoint> pixels;
    for (int i = 0; i < places.size(); ++i) {
        if (i > 0)
            key(Qt::Key_Right, Qt::ControlModifier);
        const QString name = told().section(u": "_s, 0, 0);
        walked << name;
        pixels << at();
        QCOMPARE(told(), name + u": "_s + m_readOut->text());
        QCOMPARE(m_pic1->snapshot().pixel(at()) & 0xFFFFFF, 0xFF0000u);
        QVERIFY2(m_readOut->text().endsWith(hidden ? u"м/с   на линии"_s : u" м/с"_s),
                 qPrintable(m_readOut->text()));
    }
    QCOMPARE(walked, places);
    QCOMPARE(pixels.last(), end);
    // Past the end it stays there; back again place by place.
    key(Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(at(), end);
    for (qsizetype i = places.size() - 2; i >= 0; --i) {
        key(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(at(), pixels.at(i));
        QCOMPARE(told().section(u": "_s, 0, 0), places.at(i));
    }
}

void TestLineWalk::placesNeedTheLineOnBothSides_data() {
    QTest::addColumn<QList<QPoint>>("path");
    QTest::addColumn<QStringList>("names");
    // An area of 111 × 111 pixels with t and v from −1 to 10, ten pixels a unit: v = 0 on row
    // 100, the grid's t = k on column 10·(k + 1) and v = k on row 10·(10 − k).
    QList<QPoint> down;
    for (int row = 88; row <= 102; ++row)
        down << QPoint(55, row);
    QList<QPoint> along;
    for (int column = 44; column <= 66; ++column)
        along << QPoint(column, 100);
    QTest::newRow("down across the t axis")
        << down
        << QStringList{u"начало линии"_s, u"пересечение с сеткой v = 1 м/с"_s,
                       u"пересечение с осью t"_s, u"конец линии"_s};
    QTest::newRow("along the t axis, through the grid")
        << along
        << QStringList{u"начало линии"_s, u"пересечение с сеткой t = 4 с"_s,
                       u"пересечение с сеткой t = 5 с"_s, u"конец линии"_s};
    QTest::newRow("touching a grid line") << QList<QPoint>{{19, 55}, {20, 55}, {19, 56}}
                                          << QStringList{u"начало линии"_s, u"конец линии"_s};
    QTest::newRow("a run through a grid line")
        << QList<QPoint>{{19, 33}, {20, 33}, {20, 34}, {20, 35}, {21, 35}}
        << QStringList{u"начало линии"_s, u"пересечение с сеткой t = 1 с"_s, u"конец линии"_s};
    QTest::newRow("one pixel") << QList<QPoint>{{55, 55}}
                               << QStringList{u"начало линии, конец линии"_s};
}

// A crossing is where the line goes from one side of a grid line or the t axis to the other,
// told at the middle of its run of pixels there; meeting a line and turning back is none.
void TestLineWalk::placesNeedTheLineOnBothSides() {
    QFETCH(QList<QPoint>, path);
    QFETCH(QStringList, names);
    const QSize area(111, 111);
    const LinePixels pixels{{path.begin(), path.end()}, true, true};
    QStringList found;
    for (const LinePlace& place :
         PlacesOf(pixels, WorldMapping(-1, 10, 10, -1, area), area, true)) {
        found << place.name;
        QCOMPARE(place.pixel, path.at(qsizetype(place.index)));
        if (place.index > 0 && place.index + 1 < std::size_t(path.size()))
            QVERIFY(place.pixel == QPoint(55, 90) || place.pixel == QPoint(55, 100) ||
                    place.pixel == QPoint(50, 100) || place.pixel == QPoint(60, 100) ||
                    place.pixel == QPoint(20, 34));
    }
    QCOMPARE(found, names);
}

// Along v = 1 + 0,5·t to its crossing with the grid line t = 5; a second line drawn then through
// the very centre of that pixel is the nearest there. The walk goes on along the first to its
// own end.
void TestLineWalk::keepsToItsLineWhereAnotherCrosses() {
    m_form->click(u"Command1"_s);
    m_form->field(u"txt7"_s)->setText(u"1"_s);
    m_form->field(u"txt8"_s)->setText(u"0,5"_s);
    m_form->click(u"cmd3"_s);
    m_pic1->setFocus();
    key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 30 && !told().startsWith(u"пересечение с сеткой t = 5 с"_s); ++i)
        key(Qt::Key_Right, Qt::ControlModifier);
    const QPoint crossing = at();
    const QPointF centre = m_pic1->mapping().world(QPointF(crossing));
    m_form->field(u"txt7"_s)->setText(QString::number(centre.y() + 2 * centre.x(), 'g', 17));
    m_form->field(u"txt8"_s)->setText(u"-2"_s);
    m_form->button(u"cmd3"_s)->click();
    QCOMPARE(m_form->velocityLines().lines().size(), std::size_t(2));
    const auto nearest =
        NearestLine(m_form->velocityLines().lines(), QPointF(crossing), m_pic1->areaSize());
    QVERIFY(nearest && nearest->index == 1);
    QCOMPARE(at(), crossing);
    for (int i = 0; i < 30 && !told().startsWith(u"конец линии"_s); ++i)
        key(Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(at(), *m_pic1->pixelOf(10, 6));
}

// Page Up goes up one label step of v (2 m/s), Page Down back; Home and End keep their meaning.
void TestLineWalk::pageKeysStepByTheLabelStep() {
    m_pic1->setFocus();
    const QPoint origin = at();
    QCOMPARE(origin, *m_pic1->pixelOf(0, 0));
    key(Qt::Key_PageUp);
    QCOMPARE(at(), *m_pic1->pixelOf(0, 2));
    QVERIFY2(m_readOut->text().contains(u"v = 2,0"_s), qPrintable(m_readOut->text()));
    key(Qt::Key_PageDown);
    key(Qt::Key_PageDown);
    QCOMPARE(at().y(), m_pic1->areaSize().height() - 1);
    key(Qt::Key_End);
    QCOMPARE(at().x(), m_pic1->areaSize().width() - 1);
}

void TestLineWalk::withoutALineNothingMoves() {
    m_pic1->setFocus();
    const QPoint origin = at();
    for (const Qt::Key each : {Qt::Key_Home, Qt::Key_End, Qt::Key_Right, Qt::Key_Left}) {
        key(each, Qt::ControlModifier);
        QCOMPARE(at(), origin);
        QVERIFY2(told().startsWith(u"на графике нет линии скорости: "_s), qPrintable(told()));
    }
}

QTEST_MAIN(TestLineWalk)
#include "tst_linewalk.moc"
