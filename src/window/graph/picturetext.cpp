/*
 * Measures text at a picture's resolution and writes it at that size on a painter whose device may
 * have another.
 */
#include "window/graph/picturetext.h"

#include <QFontMetricsF>
#include <QPainter>

QImage ImageLike(const QImage& picture, QSize size) {
    // The pixels start uninitialised, so the caller has to fill them.
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(picture.dotsPerMeterX());
    image.setDotsPerMeterY(picture.dotsPerMeterY());
    image.setDevicePixelRatio(picture.devicePixelRatio());
    return image;
}

TextMeasures MeasureText(const QFont& font, const QString& text, const QImage& picture) {
    // One pixel is enough, as the image only lends its resolution to the metrics.
    const QImage device = ImageLike(picture, QSize(1, 1));
    const QFontMetricsF metrics(font, &device);
    // Font metrics count device-independent pixels; the ratio turns them into the picture's own.
    const qreal ratio = picture.devicePixelRatio();
    return {metrics.horizontalAdvance(text) * ratio, metrics.height() * ratio,
            metrics.ascent() * ratio};
}

// The painter's device may measure the font otherwise (a widget, a printer): it is scaled to the
// picture's measure.
void WriteText(QPainter& painter, const QImage& picture, QPointF topLeft, const QFont& font,
               const QString& text) {
    const TextMeasures wanted = MeasureText(font, text, picture);
    const QFontMetricsF onDevice(font, painter.device());
    if (!(onDevice.height() > 0))
        return;
    // A wanted height of 30 against 15 on the device gives a scale of 2.
    const double scale = wanted.height / onDevice.height();
    painter.save();
    painter.translate(topLeft);
    painter.scale(scale, scale);
    painter.setFont(font);
    // drawText starts from the baseline, so the unscaled ascent moves the text's top to topLeft.
    painter.drawText(QPointF(0, onDevice.ascent()), text);
    painter.restore();
}
