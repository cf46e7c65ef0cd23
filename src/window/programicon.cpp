#include "window/programicon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

QIcon programIcon() {
    // The icons are compiled into the static library, whose resources nothing else pulls in.
    Q_INIT_RESOURCE(icons);
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        // Raw bytes where they lie: decoding the same pixels from PNG took a tenth of the time the
        // program needs to show its window. Pixels in Qt's own format are not even copied, so
        // they are read only if the desktop asks for the icon.
        const QResource pixels(QStringLiteral(":/icons/velocity-graph-%1.bgra").arg(size));
        const int bytesPerLine = size * 4;
        if (pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64(bytesPerLine) * size)
            continue;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        const QImage image(pixels.data(), size, size, bytesPerLine, QImage::Format_RGB32);
#else
        const QImage image =
            QImage(pixels.data(), size, size, bytesPerLine, QImage::Format_RGBX8888).rgbSwapped();
#endif
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
