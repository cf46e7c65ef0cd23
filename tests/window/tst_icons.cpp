// The program's icon files as the desktop and the window use them: sizes, color depths, content.
#include "window/programicon.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <QTest>

namespace {

const QString IconDirectory = QStringLiteral(VELOCITY_ICON_DIR);

// The ink the drawing must show at every size: the red line and the black axes.
bool hasRed(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            if (color.red() >= 160 && color.green() <= 60 && color.blue() <= 60)
                return true;
        }
    return false;
}

bool hasBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) <= 40)
                return true;
    return false;
}

} // namespace

class TestIcons : public QObject {
    Q_OBJECT
private slots:
    void png_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }
    void png() {
        QFETCH(int, size);
        const QString path = IconDirectory + QStringLiteral("/velocity-graph-%1.png").arg(size);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(hasRed(image));
        QVERIFY(hasBlack(image));
    }

    // The window's icon, made from the raw bytes compiled in, shows at each size exactly the PNG
    // the desktop shows: raw bytes left stale by a new drawing fail here.
    void windowIcon_data() { png_data(); }
    void windowIcon() {
        QFETCH(int, size);
        const QIcon icon = programIcon();
        QCOMPARE(icon.availableSizes().size(), 6);
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage shown =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage png =
            QImage(IconDirectory + QStringLiteral("/velocity-graph-%1.png").arg(size))
                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, png);
    }

    // The directory of the .ico names each image's size and bits per pixel; every image must be
    // readable and show the drawing (the 2-color one in black only).
    void ico() {
        QFile file(IconDirectory + QStringLiteral("/velocity-graph.ico"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.size() > 6);
        const auto u16 = [&bytes](qsizetype at) {
            return qFromLittleEndian<quint16>(bytes.constData() + at);
        };
        QCOMPARE(u16(2), quint16(1)); // an icon, not a cursor
        QCOMPARE(u16(4), quint16(3));
        struct Entry {
            int width, height, bitsPerPixel;
        };
        const Entry expected[] = {{32, 32, 1}, {32, 32, 4}, {16, 16, 4}};
        for (int i = 0; i < 3; ++i) {
            const qsizetype at = 6 + 16 * i;
            QVERIFY(bytes.size() >= at + 16);
            QCOMPARE(int(quint8(bytes[at])), expected[i].width);
            QCOMPARE(int(quint8(bytes[at + 1])), expected[i].height);
            QCOMPARE(int(u16(at + 6)), expected[i].bitsPerPixel);
        }
        // Qt's ico reader gives the images in the order they are stored.
        for (int i = 0; i < 3; ++i) {
            QImageReader reader(file.fileName());
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.size(), QSize(expected[i].width, expected[i].height));
            QVERIFY(hasBlack(image));
            QCOMPARE(hasRed(image), expected[i].bitsPerPixel > 1);
        }
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
