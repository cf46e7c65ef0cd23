// The displacement shown over the picture: the area between a velocity line and v = 0 tinted,
// its edges dashed, and its worked formula on a white box; copies, files and prints carry it.
#pragma once

#include "plotting/operations.h"
#include "runtime/color.h"
#include "runtime/picturelayer.h"
#include "window/graph/displacement.h"

#include <optional>
#include <QRect>
#include <QStringList>

class PictureBox;

class DisplacementLayer : public PictureLayer {
public:
    // Light tints of the line's red and of blue, for the area above and below v = 0.
    static constexpr Color AboveTint = Color::fromBgr(0xC0C0FF); // RGB #FFC0C0
    static constexpr Color BelowTint = Color::fromBgr(0xFFD8C0); // RGB #C0D8FF
    static constexpr Color EdgeColor = Color::fromBgr(0x808080);
    // On a page printed in grey the two tints would be one lightness: they take two apart.
    static constexpr Color AboveGrey = Color::fromBgr(0xDCDCDC);
    static constexpr Color BelowGrey = Color::fromBgr(0xB0B0B0);
    // Logical pixels between the box's edge and its text, and between the box and the v axis.
    static constexpr int Padding = 3;
    static constexpr int Margin = 4;

    struct Shading {
        VelocityLineValues line;
        TimeInterval interval;
        QStringList text;
    };

    // Tints what shows area's background, and writes in its font and foreground color.
    explicit DisplacementLayer(const PictureBox& area);

    const std::optional<Shading>& shading() const { return m_shading; }
    // The area repaints only when told (PictureBox::layerChanged).
    void setShading(std::optional<Shading> shading) { m_shading = std::move(shading); }

    void paint(QPainter& painter, const QImage& picture,
               const WorldMapping& mapping) const override;
    void paintForGrey(QPainter& painter, const QImage& picture,
                      const WorldMapping& mapping) const override;
    bool belongsToPicture() const override { return true; }
    // Where the text's white box lies, in device pixels of an area at that ratio; empty without a
    // shading.
    QRect textBox(const WorldMapping& mapping, qreal ratio) const;

private:
    struct Inks {
        Color above, below, text;
    };
    void paintWith(QPainter& painter, const QImage& picture, const WorldMapping& mapping,
                   const Inks& inks) const;
    void paintTint(QPainter& painter, const QImage& picture, const WorldMapping& mapping,
                   QSize area, const Inks& inks) const;
    void paintText(QPainter& painter, qreal ratio, const WorldMapping& mapping, Color ink) const;

    const PictureBox& m_area;
    std::optional<Shading> m_shading;
};
