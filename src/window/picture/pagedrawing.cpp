#include "window/picture/pagedrawing.h"

#include "runtime/picturebox.h"
#include "runtime/vectorpicture.h"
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
    // Undoes the scaling a painter takes from the image's pixel ratio: at ratio 2, 2 × 0.5 leaves
    // one unit per device pixel.
    painter.scale(1 / ratio, 1 / ratio);
    area.paintPictureLayers(painter, drawn, area.mapping(), true);
    return picture;
}

} // namespace

PagePicture::PaintVectors PaintVectorsOf(const PictureBox& area, const DrawingRecord& record) {
    auto picture = std::make_shared<VectorPicture>(area.areaSize(), area.mapping(),
                                                   area.foreColor(), area.backColor());
    try {
        Replay(record, *picture);
    } catch (const VectorPicture::TooMuchToDraw&) {
        return {};
    }
    return [picture, &area, drawn = area.snapshot(), mapping = area.mapping(), font = area.font(),
            foreColor = area.foreColor()](QPainter& painter, const QRectF& target,
                                          double leastStroke, PageInk ink) {
        VectorPicture::Look look{font, {}, leastStroke};
        if (ink == PageInk::Grey)
            look.ink = [foreColor](Color color) { return PageSurface::forGrey(color, foreColor); };
        picture->paint(painter, target, look);
        if (!area.hasPictureLayers())
            return;
        // The layers that paint as shapes (the lines' numbers, the shading) place themselves on the
        // screen's pixels, and the painter takes each of those pixels to its cell of the target.
        painter.save();
        painter.setClipRect(target);
        painter.translate(target.topLeft());
        painter.scale(target.width() / drawn.width(), target.height() / drawn.height());
        area.paintPictureLayers(painter, drawn, mapping, ink == PageInk::Grey);
        painter.restore();
    };
}

PagePicture TakePagePicture(const PictureBox& area, const DrawingRecord& record,
                            const VelocityLines& lines) {
    PagePicture page(area.composedSnapshot());
    page.screenInGrey = [&area] { return screenInGrey(area); };
    page.setUp = SetUpLine(record, lines, QDate::currentDate());
    page.screenDpi = area.logicalDpiY();
    // What a drawing under way draws next is not on the record yet.
    if (record.isRunning())
        return page;
    if (!area.hasPixelPictureLayers()) {
        page.paintVectors = PaintVectorsOf(area, record);
        return page;
    }
    PageSurface::Look look{area.font(), area.foreColor(), area.backColor(), false};
    page.redraw = [&area, record, size = area.areaSize(), mapping = area.mapping(),
                   look](QSize pixels, double dpi, double cell, PageInk ink) mutable -> QImage {
        look.grey = ink == PageInk::Grey;
        PageSurface surface(size, mapping, pixels, dpi, cell, look);
        try {
            Replay(record, surface);
        } catch (const PageSurface::TooMuchToDraw&) {
            return {};
        }
        // The layers paint over the page's own pixels at its resolution, through its mapping.
        const WorldMapping onPage = surface.mapping();
        QImage image = surface.takeImage();
        // The layers read the picture while they paint over it.
        const QImage drawn = image;
        QPainter painter(&image);
        area.paintPictureLayers(painter, drawn, onPage, look.grey);
        return image;
    };
    return page;
}
