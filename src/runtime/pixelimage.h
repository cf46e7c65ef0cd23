// The plotting area's backing image and a pointer to its pixels that cannot go stale: the image
// never leaves this type, so it is never shared and writing through the pointer never detaches it.
#pragma once

#include <algorithm>
#include <QImage>
#include <QPainter>

class PixelImage {
public:
    QSize size() const { return m_image.size(); }
    qreal devicePixelRatio() const { return m_image.devicePixelRatio(); }

    QRgb& at(int x, int y) { return m_bits[qsizetype(y) * m_stride + x]; }
    void fill(QRgb rgb) { m_image.fill(rgb); }

    // Whether the image holds an area of width × height device pixels at that ratio.
    bool covers(int width, int height, qreal ratio) const {
        return !m_image.isNull() && m_image.devicePixelRatio() == ratio &&
               m_image.width() >= width && m_image.height() >= height;
    }
    // Grows to at least width × height at that ratio, keeping what is drawn (it never shrinks,
    // so nothing is lost); new pixels get the background. Any painter on the image must have ended.
    void grow(int width, int height, qreal ratio, QRgb background) {
        QImage grown(std::max(width, m_image.width()), std::max(height, m_image.height()),
                     QImage::Format_RGB32);
        grown.fill(background);
        grown.setDevicePixelRatio(ratio);
        if (!m_image.isNull()) {
            QPainter painter(&grown);
            painter.drawImage(0, 0, m_image);
        }
        m_image = std::move(grown);
        m_bits = reinterpret_cast<QRgb*>(m_image.bits());
        m_stride = m_image.bytesPerLine() / qsizetype(sizeof(QRgb));
    }

    // For a painter that writes text: painting on an unshared image leaves its pixels in place.
    QPaintDevice* paintDevice() { return &m_image; }
    void drawOnto(QPainter& painter, const QRectF& target, const QRectF& source) const {
        painter.drawImage(target, m_image, source);
    }
    // Lends the image for reading while `read` runs, without copying it; `read` must not keep it.
    template <typename Read> void withImage(Read&& read) const { read(m_image); }
    // A copy of the pixels in the rectangle, at the image's ratio; later drawing does not reach it.
    QImage copy(const QRect& devicePixels) const {
        QImage copied = m_image.copy(devicePixels);
        copied.setDevicePixelRatio(m_image.devicePixelRatio());
        return copied;
    }

private:
    QImage m_image;
    QRgb* m_bits = nullptr;
    qsizetype m_stride = 0;
};
