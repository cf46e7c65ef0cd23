#include "window/whiteframes.h"

#include <algorithm>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Fusion draws a frame from a picture whose middle is black at an alpha of 3, which darkens the
// white inside to (252, 252, 252); other styles may tint it too. The frame is drawn into an image
// first, and every pixel of the color at its middle, the inside, is taken out again.
class WhiteInsideFrameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameGroupBox || option->rect.isEmpty()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QImage frame(option->rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        {
            QPainter framePainter(&frame);
            framePainter.setRenderHints(painter->renderHints());
            framePainter.translate(-option->rect.topLeft());
            QProxyStyle::drawPrimitive(element, option, &framePainter, widget);
        }
        const QRgb inside = frame.pixel(frame.width() / 2, frame.height() / 2);
        if (qAlpha(inside) != 0) {
            for (int y = 0; y < frame.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
                std::replace(line, line + frame.width(), inside, QRgb(0));
            }
        }
        painter->drawImage(option->rect.topLeft(), frame);
    }
};

} // namespace

void keepFramesWhiteInside(QWidget& window) {
    // A proxy takes ownership of its base, so it gets a style of its own of the application's
    // kind; a style that no factory knows is left as it is.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (!base)
        return;
    // Owned by the window, which creates it after the frames and so deletes it after them.
    auto* style = new WhiteInsideFrameStyle(base);
    style->setParent(&window);
    for (QGroupBox* frame : window.findChildren<QGroupBox*>())
        frame->setStyle(style);
}
