// The displacement shown over the picture: the area between a velocity line and v = 0 tinted,
// its edges dashed, and its worked formula on a white box; copies, files and prints carry it.
#pragma once

#include "plotting/operations.h"
#include "runtime/color.h"
#include "runtime/picturelayer.h"
#include "window/graph/displacement/displacement.h"

#include <optional>
#include <QRect>
#include <QStringList>

class PictureBox;
class VelocityLines;

class DisplacementLayer : public PictureLayer {
public:
    // The colors it paints in: light tints of the line's red and of blue for the area above and
    // below v = 0, the dashes, and the text (the area's foreground when not given).
    struct Inks {
        Color above;
        Color below;
        Color edge;
        std::optional<Color> text;
    };
    static constexpr Inks ScreenInks{Color::fromBgr(0xC0C0FF), // RGB #FFC0C0
                                     Color::fromBgr(0xFFD8C0), // RGB #C0D8FF
                                     Color::fromBgr(0x808080), std::nullopt};
    // On a page printed in grey, where the two tints would have one lightness: two greys well
    // apart, on either side of the grid's, and black text.
    static constexpr Inks GreyInks{Color::fromBgr(0xDCDCDC), Color::fromBgr(0xB0B0B0),
                                   Color::fromBgr(0x808080), Black};

    struct Shading {
        VelocityLineValues line;
        TimeInterval interval;
        QStringList text;
    };

    // Tints what shows area's background, and writes in its font (or in a surface's own labels'
    // font) and foreground color, where its box covers none of `lines`.
    DisplacementLayer(const PictureBox& area, const VelocityLines& lines);

    const std::optional<Shading>& shading() const { return m_shading; }
    // The area repaints only when told (PictureBox::layerChanged).
    void setShading(std::optional<Shading> shading) { m_shading = std::move(shading); }

    void paint(QPainter& painter, const QImage& picture,
               const WorldMapping& mapping) const override;
    void paintForGrey(QPainter& painter, const QImage& picture,
                      const WorldMapping& mapping) const override;
    // The text in `labelFont`, below a v caption of that size.
    void paintWithLabels(QPainter& painter, const QImage& picture, const WorldMapping& mapping,
                         const QFont& labelFont) const override;
    // Only a shading shown is carried: without one a page needs nothing of it.
    bool belongsToPicture() const override { return m_shading.has_value(); }
    // Filled shapes of whole pixels and text: a vector page and an SVG carry them as they are.
    bool paintsAsShapes() const override { return true; }
    // Where the text's white box lies over `picture` (the area's, or a page's rendering of it), in
    // its pixels: the first of the upper left, the upper right, the lower left and the lower right
    // that covers no velocity line and no tint, else the upper left; empty without a shading.
    QRect textBox(const WorldMapping& mapping, const QImage& picture) const;
    // The lines as written there: the text, a line too long for the picture broken in two.
    QStringList textLines(const WorldMapping& mapping, const QImage& picture) const;

private:
    struct Text {
        QStringList lines;
        QRect box;
        int padding = 0;       // between the box's edge and the text, in pixels of the picture
        double lineHeight = 0; // in those pixels too
    };
    Text textOver(const WorldMapping& mapping, const QImage& picture, const QFont& font) const;
    bool coversALineOrTheTint(const QRect& box, const WorldMapping& mapping) const;
    void paintWith(const Inks& inks, QPainter& painter, const QImage& picture,
                   const WorldMapping& mapping, const QFont& font) const;
    void paintTint(const Inks& inks, QPainter& painter, const QImage& picture,
                   const WorldMapping& mapping) const;
    void paintText(const Inks& inks, QPainter& painter, const QImage& picture,
                   const WorldMapping& mapping, const QFont& font) const;

    const PictureBox& m_area;
    const VelocityLines& m_lines;
    std::optional<Shading> m_shading;
};
