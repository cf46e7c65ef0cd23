#include "window/picture/pagedrawing.h"

#include "runtime/picturebox.h"
#include "window/graph/velocitylines.h"
#include "window/picture/drawingrecord.h"
#include "window/picture/pagesurface.h"
#include "window/picture/setupline.h"

#include <QDate>
#include <QPainter>

namespace {

// The area's own pixels in grey, each color as a page in grey shows it, and the layers in grey.
QImage screenInGrey(const PictureBox& area) {
    QImage picture = area.snapshot();
    const qreal ratio = picture.devicePixelRatio();
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = PageSurface::forGrey(Color::fromRgb(row[x]), area.foreColor()).toRgb();
    }
    const QImage drawn = picture;
    QPainter painter(&picture);
    painter.scale(1 / ratio, 1 / ratio);
    area.paintPictureLayers(painter, drawn, area.mapping(), true);
    return picture;
}

// The layers that belong to the picture, painted as on screen, over the area's own pixels, then
// laid over the page's drawing, each of their pixels a square of page pixels. A layer reads the
// screen's picture and counts its pixels, so it is drawn at the screen's resolution.
void paintLayersOnPage(const PictureBox& area, QImage& page, bool grey) {
    const QImage screen = area.snapshot();
    QImage layers(screen.size(), QImage::Format_ARGB32_Premultiplied);
    layers.fill(Qt::transparent);
    {
        QPainter painter(&layers);
        area.paintPictureLayers(painter, screen, area.mapping(), grey);
    }
    QPainter painter(&page);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), page.size()), layers);
}

} // namespace

PagePicture TakePagePicture(const PictureBox& area, const DrawingRecord& record,
                            const VelocityLines& lines) {
    PagePicture page(area.composedSnapshot());
    page.screenInGrey = [&area] { return screenInGrey(area); };
    page.setUp = SetUpLine(record, lines, QDate::currentDate());
    if (!record.isReproducible())
        return page;
    PageSurface::Look look{area.font(), area.foreColor(), area.backColor(), false};
    page.redraw = [&area, drawings = record.drawings(), size = area.areaSize(),
                   mapping = area.mapping(),
                   look](QSize pixels, double dpi, double cell, PageInk ink) mutable -> QImage {
        look.grey = ink == PageInk::Grey;
        PageSurface surface(size, mapping, pixels, dpi, cell, look);
        try {
            Replay(drawings, surface);
        } catch (const PageSurface::TooMuchToDraw&) {
            return {};
        }
        QImage image = surface.takeImage();
        paintLayersOnPage(area, image, look.grey);
        return image;
    };
    return page;
}
