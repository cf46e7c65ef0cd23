// Layers over the plotting area's picture: shown on screen at the pixel the mapping gives, never
// in the backing image, carried by the composed snapshot only when they belong to the picture.
// Run at device pixel ratios 1 and 2.
#include "runtime/picturebox.h"
#include "support/pixels.h"

#include <QPainter>
#include <QTest>

namespace {

// Marks the one device pixel that a world point lands on, and records the picture it was lent.
class PointLayer : public PictureLayer {
public:
    PointLayer(QPointF world, bool belongs)
        : m_world(world)
        , m_belongs(belongs) {}

    void paint(QPainter& painter, const QImage& picture,
               const WorldMapping& mapping) const override {
        const auto pixel = mapping.pixelOf(m_world.x(), m_world.y(), picture.size());
        if (pixel)
            painter.fillRect(QRect(*pixel, QSize(1, 1)), Green.toQColor());
        seenRedAtOrigin = picture.pixel(0, 0) == Red.toRgb();
    }
    bool belongsToPicture() const override { return m_belongs; }

    mutable bool seenRedAtOrigin = false;

private:
    QPointF m_world;
    bool m_belongs;
};

// A layer that the area owns as a child object and that takes itself off when it goes, as the
// window's own layers do.
class ChildLayer : public QObject, public PictureLayer {
public:
    ChildLayer(PictureBox& area, bool& areaWhole)
        : QObject(&area)
        , m_areaWhole(areaWhole) {
        area.addLayer(*this);
    }
    ~ChildLayer() override {
        // Only a PictureBox that is still whole may be asked anything.
        auto* area = qobject_cast<PictureBox*>(parent());
        m_areaWhole = area != nullptr;
        if (area)
            area->removeLayer(*this);
    }
    void paint(QPainter&, const QImage&, const WorldMapping&) const override {}
    bool belongsToPicture() const override { return false; }

private:
    bool& m_areaWhole;
};

// The area as the screen shows it, in device pixels.
QImage onScreen(PictureBox& box) {
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPictureLayer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { delete m_box; }
    void layerIsOverThePictureNotInIt_data();
    void layerIsOverThePictureNotInIt();
    void removedLayerLeavesThePictureAsItWas();
    void layerOwnedByTheAreaGoesWhileTheAreaIsWhole();

private:
    PictureBox* m_box = nullptr;
};

void TestPictureLayer::init() {
    m_box = new PictureBox;
    m_box->resize(Pic1Size);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box));
    m_box->Cls();
    m_box->Scale(-1, 10, 10, -1);
    m_box->PSet(-1, 10, Red); // the top-left pixel, which the layer reads back
}

void TestPictureLayer::layerIsOverThePictureNotInIt_data() {
    QTest::addColumn<bool>("belongs");
    QTest::newRow("belongs to the picture") << true;
    QTest::newRow("screen only") << false;
}

void TestPictureLayer::layerIsOverThePictureNotInIt() {
    QFETCH(bool, belongs);
    const PointLayer layer({4, 3}, belongs);
    m_box->addLayer(layer);
    const QPoint pixel = *m_box->pixelOf(4, 3);
    QTRY_COMPARE(onScreen(*m_box).pixel(pixel), Green.toRgb());
    QVERIFY(layer.seenRedAtOrigin);
    QCOMPARE(pixelsOtherThan(m_box->snapshot(), White), QList<QPoint>{QPoint(0, 0)});

    const QImage composed = m_box->composedSnapshot();
    QCOMPARE(composed.size(), m_box->areaSize());
    QList<QPoint> expected{QPoint(0, 0)};
    if (belongs)
        expected << pixel;
    std::sort(expected.begin(), expected.end(), byPosition);
    QCOMPARE(pixelsOtherThan(composed, White), expected);

    // Clearing the picture leaves the layer over it.
    m_box->Cls();
    QTRY_COMPARE(onScreen(*m_box).pixel(0, 0), White.toRgb());
    QCOMPARE(onScreen(*m_box).pixel(pixel), Green.toRgb());
    m_box->removeLayer(layer);
}

void TestPictureLayer::removedLayerLeavesThePictureAsItWas() {
    const QImage before = onScreen(*m_box);
    const PointLayer layer({4, 3}, true);
    m_box->addLayer(layer);
    QTRY_VERIFY(onScreen(*m_box) != before);
    m_box->removeLayer(layer);
    QTRY_COMPARE(onScreen(*m_box), before);
    QCOMPARE(m_box->composedSnapshot(), m_box->snapshot());
}

void TestPictureLayer::layerOwnedByTheAreaGoesWhileTheAreaIsWhole() {
    bool areaWhole = false;
    new ChildLayer(*m_box, areaWhole);
    delete m_box;
    m_box = nullptr;
    QVERIFY(areaWhole);
}

QTEST_MAIN(TestPictureLayer)
#include "tst_picturelayer.moc"
