#include "window/programicon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

QIcon programIcon() {
    // The icons are compiled into the static library, whose resources nothing else pulls in.
    Q_INIT_RESOURCE(icons);
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        // Raw bytes read where they lie: decoding the same pixels from PNG took a tenth of the
        // time the program needs to show its window.
        const QResource pixels(QStringLiteral(":/icons/velocity-graph-%1.rgba").arg(size));
        const int bytesPerLine = size * 4;
        if (pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64(bytesPerLine) * size)
            continue;
        icon.addPixmap(QPixmap::fromImage(
            QImage(pixels.data(), size, size, bytesPerLine, QImage::Format_RGBX8888)));
    }
    return icon;
}
