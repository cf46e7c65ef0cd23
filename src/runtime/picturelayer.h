// What is shown over the plotting area's picture without being one of its pixels (a shading, a
// crosshair, a focus mark): the backing image stays the picture alone, so Cls and erasing act on it
// as before, and each layer decides whether copies, files and prints carry it.
#pragma once

#include "runtime/worldmapping.h"

class QFont;
class QImage;
class QPainter;

class PictureLayer {
public:
    virtual ~PictureLayer() = default;

    // Paints over `picture`, whose pixels the painter's coordinates are (device pixels of the
    // area, or of a page's rendering of it); `mapping` takes world points there. `picture` is
    // only to be read, and only during the call.
    virtual void paint(QPainter& painter, const QImage& picture,
                       const WorldMapping& mapping) const = 0;
    // The same for a page that is printed in grey, where only lightness tells things apart: a
    // layer with tints of its own gives them lightnesses that stay distinct. By default it paints
    // as it does on screen.
    virtual void paintForGrey(QPainter& painter, const QImage& picture,
                              const WorldMapping& mapping) const {
        paint(painter, picture, mapping);
    }
    // The same on a surface that writes its own labels in `labelFont`, at the picture's resolution
    // as the area's font is (a projector's, larger than the area's): a layer's text takes that size
    // there and keeps clear of labels and captions of that size. By default it paints as on screen.
    virtual void paintWithLabels(QPainter& painter, const QImage& picture,
                                 const WorldMapping& mapping,
                                 [[maybe_unused]] const QFont& labelFont) const {
        paint(painter, picture, mapping);
    }
    // Whether a copy, a saved file or a print carries the layer, or only the screen shows it.
    virtual bool belongsToPicture() const = 0;
    // Whether it paints only shapes and text, which a vector page carries as they are; a layer that
    // reads and tints the picture's own pixels needs a page drawn as pixels.
    virtual bool paintsAsShapes() const { return false; }
};
