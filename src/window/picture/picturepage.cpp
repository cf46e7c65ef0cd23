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
// The picture's corner and width lie on this grid of the page, so that a viewer or a printer at a
// common resolution meets its pixels edge to edge rather than blending neighbours.
constexpr double PageGridDpi = 300.0;
constexpr double SetUpGapMm = 3.0;

// The set-up under the picture in the heading's face, plainer and smaller.
QFont setUpFont(const PageHeading& heading) {
    QFont font = heading.font;
    font.setBold(false);
    font.setItalic(false);
    font.setPointSizeF(11);
    return font;
}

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

QImage inGrey(const PagePicture& picture) {
    if (picture.screenInGrey)
        return picture.screenInGrey();
    QImage grey = picture.screen.convertToFormat(QImage::Format_Grayscale8);
    grey.setDevicePixelRatio(picture.screen.devicePixelRatio());
    return grey;
}

// Where the picture goes: the middle of the page's width below the heading, on the page's grid,
// and the image that fills it exactly, at the resolution it is drawn again at.
struct Placement {
    QRectF target; // device pixels, from the painter's origin
    QSize pixels;
    double dpi;
};

Placement place(const QPagedPaintDevice& device, QSize picture, double headingHeight,
                double belowHeight) {
    const double deviceDpi = device.logicalDpiX();
    const QSizeF room(device.width(), device.height());
    const QSizeF size = QSizeF(picture).scaled(
        QSizeF(room.width(), room.height() - headingHeight - belowHeight), Qt::KeepAspectRatio);
    const double grid = deviceDpi / PageGridDpi;
    // Where the painter's origin lies on the page: Qt lays the margins out in whole points.
    const QPointF origin = device.pageLayout().paintRectPoints().topLeft() * deviceDpi / 72.0;
    const auto onGrid = [grid](double at, double from) {
        return std::round((at + from) / grid) * grid - from;
    };
    const double dpi = std::clamp(deviceDpi, PicturePageMinimumDpi, PicturePageMostDpi);
    const double steps = std::max(1.0, std::floor(size.width() / grid));
    const int width = int(std::lround(steps * dpi / PageGridDpi));
    const int height = std::max(
        1, int(std::lround(double(width) * picture.height() / std::max(1, picture.width()))));
    const QSizeF target(width * deviceDpi / dpi, height * deviceDpi / dpi);
    const QPointF corner(onGrid((room.width() - target.width()) / 2, origin.x()),
                         onGrid(headingHeight, origin.y()));
    return {QRectF(corner, target), QSize(width, height), dpi};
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

bool paintPicturePage(QPagedPaintDevice& device, const PagePicture& picture,
                      const PageHeading& heading, PageInk ink, int copies) {
    if (picture.screen.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter's origin is the top-left corner inside the margins, in device pixels.
    const double dotsPerMm = device.logicalDpiY() / MmPerInch;
    const double headingHeight = PictureHeadingMm * dotsPerMm;
    const Placement placement =
        place(device, picture.screen.size(), headingHeight, PictureSetUpMm * dotsPerMm);
    const QRectF target = placement.target;

    QImage image;
    if (picture.redraw) {
        // A point or a line is as wide as a pixel of the screen the picture was drawn for.
        const double cell =
            placement.pixels.width() * picture.screen.devicePixelRatio() / picture.screen.width();
        image = picture.redraw(placement.pixels, placement.dpi, cell, ink);
    }
    const bool vectors = image.isNull() && picture.paintVectors;
    if (image.isNull() && !vectors)
        image = enlargedWithoutSmoothing(ink == PageInk::Grey ? inGrey(picture) : picture.screen,
                                         target.width() / device.logicalDpiX());

    const QRectF headingBand(QPointF(0, 0), QSizeF(device.width(), headingHeight));
    const QRectF setUpBand(QPointF(target.left(), target.bottom() + SetUpGapMm * dotsPerMm),
                           QSizeF(target.width(), (PictureSetUpMm - SetUpGapMm) * dotsPerMm));
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0 && !device.newPage())
            return false;
        painter.setPen(Qt::black);
        painter.setFont(heading.font);
        painter.drawText(headingBand, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         heading.text);
        if (!picture.setUp.isEmpty()) {
            painter.setFont(setUpFont(heading));
            painter.drawText(setUpBand, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             picture.setUp);
        }
        if (vectors) {
            // As on the screen's own page: a point or a line as wide as a logical pixel.
            picture.paintVectors(
                painter, target,
                target.width() * picture.screen.devicePixelRatio() / picture.screen.width(), ink);
            continue;
        }
        // A PDF keeps the image as it is, rather than as lossy JPEG, and nothing blends its pixels.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        painter.drawImage(target, image);
    }
    return painter.end();
}
