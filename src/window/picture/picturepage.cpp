#include "window/picture/picturepage.h"

#include <algorithm>
#include <cmath>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>

namespace {

constexpr double MmPerInch = 25.4;

// Each pixel becomes a square of whole pixels, copied rather than blended, so that smoothing
// anywhere later has nothing to mix a single point with but its own copies.
QImage enlargedWithoutSmoothing(const QImage& picture, double printedWidthInches) {
    const double dpi = picture.width() / printedWidthInches;
    const int factor = std::max(1, int(std::ceil(PicturePageMinimumDpi / dpi)));
    QImage enlarged = picture.scaled(picture.width() * factor, picture.height() * factor,
                                     Qt::IgnoreAspectRatio, Qt::FastTransformation);
    enlarged.setDevicePixelRatio(1.0);
    return enlarged;
}

} // namespace

PageHeading pageHeadingOf(const QWidget& window) {
    const auto* heading = window.findChild<const QLabel*>(QStringLiteral("Label1"));
    return {window.windowTitle(), heading ? heading->font() : window.font()};
}

QPageLayout picturePageLayout() {
    const double margin = PicturePageMarginMm;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
}

bool paintPicturePage(QPagedPaintDevice& device, const QImage& picture, const PageHeading& heading,
                      int copies) {
    if (picture.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter's origin is the top-left corner inside the margins, in device pixels.
    const double dotsPerMm = device.logicalDpiY() / MmPerInch;
    const QSizeF room(device.width(), device.height());
    const double headingHeight = PictureHeadingMm * dotsPerMm;
    const QSizeF pictureRoom(room.width(), room.height() - headingHeight);
    const QSizeF size = QSizeF(picture.size()).scaled(pictureRoom, Qt::KeepAspectRatio);
    const QRectF target(QPointF((room.width() - size.width()) / 2, headingHeight), size);
    const QImage enlarged = enlargedWithoutSmoothing(picture, size.width() / device.logicalDpiX());

    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0 && !device.newPage())
            return false;
        painter.setFont(heading.font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(QPointF(0, 0), QSizeF(room.width(), headingHeight)),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, heading.text);
        // A PDF keeps the image as it is, rather than as lossy JPEG, and nothing blends its pixels.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        painter.drawImage(target, enlarged);
    }
    return painter.end();
}
