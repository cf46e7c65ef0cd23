#include "window/whiteframes.h"

#include <algorithm>
#include <QApplication>
#include <qdrawutil.h>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Fusion's own frame picture, to be drawn the way Fusion draws it. Read here with Qt's PNG reader
// alone: Fusion loads it by file name, which makes Qt load every image plugin to ask each about it
// (a millisecond and a quarter of a megabyte at start-up). Only for the Qt whose way of drawing it
// is known (tst_form1_frames holds the two side by side); null for any other, and for any other
// style, which then draws its frame itself.
QPixmap fusionFramePicture(const QStyle& base) {
    const QVersionNumber qt = QLibraryInfo::version();
    if (base.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 ||
        qt.majorVersion() != 6 || qt.minorVersion() != 4)
        return {};
    QImageReader reader(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// Where Fusion draws the line: below the title, if the frame has one, or a check box.
QRect fusionFrameRect(const QStyle& base, const QStyleOption& option, const QWidget* widget) {
    constexpr int TopMargin = 3;
    int top = TopMargin;
    const auto* frame = qobject_cast<const QGroupBox*>(widget);
    if (!frame || frame->isCheckable() || !frame->title().isEmpty())
        top += std::max(base.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight),
                        option.fontMetrics.height());
    return option.rect.adjusted(0, top, 0, 0);
}

// Fusion draws a frame from a picture whose middle is black at an alpha of 3, which darkens the
// white inside to (252, 252, 252); other styles may tint it too. The frame is drawn into an image
// first, and every pixel of the color at its middle, the inside, is taken out again.
class WhiteInsideFrameStyle : public QProxyStyle {
public:
    explicit WhiteInsideFrameStyle(QStyle* base)
        : QProxyStyle(base)
        , m_fusionFrame(fusionFramePicture(*base)) {}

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
            if (m_fusionFrame.isNull())
                QProxyStyle::drawPrimitive(element, option, &framePainter, widget);
            else
                qDrawBorderPixmap(&framePainter, fusionFrameRect(*baseStyle(), *option, widget),
                                  QMargins(6, 6, 6, 6), m_fusionFrame);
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

private:
    QPixmap m_fusionFrame;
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
