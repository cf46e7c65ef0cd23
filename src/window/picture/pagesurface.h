// pic1 drawn again on an image at a page's resolution: the same world window over the same places,
// every point and line a square of one screen pixel's size on paper, text in the area's font at
// its own point size, and in grey where the page is printed in grey.
#pragma once

#include "runtime/color.h"
#include "runtime/surface.h"
#include "runtime/worldmapping.h"

#include <cstdint>
#include <memory>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRgb>

class PageSurface : public Surface {
public:
    // What drawing again is allowed before it gives up, each about a second at 600 dpi on the
    // development machine (velocity-page-bench): 10^7 points 0.7 s, 10^5 grid lines 1.1 s,
    // 5000 labels 0.6 s (a label at 600 dpi is a picture of thousands of pixels).
    static constexpr std::uint64_t MostPointsOnPage = 10'000'000;
    static constexpr std::uint64_t MostLinesOnPage = 100'000;
    static constexpr std::uint64_t MostLabelsOnPage = 5'000;
    // Thrown by a call beyond those bounds: the page then carries the screen's pixels instead.
    struct TooMuchToDraw {};

    struct Look {
        QFont font;
        Color foreColor = Black;
        Color backColor = White;
        bool grey = false;
    };

    // An image of `size` pixels at `dpi` that shows an area of `area` device pixels, whose world
    // window is `mapping` until the first Scale; points and lines are `cell` pixels across.
    PageSurface(QSize area, const WorldMapping& mapping, QSize size, double dpi, double cell,
                const Look& look);
    ~PageSurface() override;

    void Scale(double x1, double y1, double x2, double y2) override;
    void Line(float x1, float y1, float x2, float y2, Color color) override;
    void PSet(float x, float y) override { PSet(x, y, m_look.foreColor); }
    void PSet(float x, float y, Color color) override;
    void Print(const QString& text) override;
    void Cls() override;

    // The drawing; the surface draws nothing more afterwards.
    QImage takeImage();
    // World points onto the image's pixels, as the last Scale set them.
    const WorldMapping& mapping() const { return m_mapping; }

    // The layout's colors for a page printed in grey: every line, label and caption black, the
    // grid a light grey that stays lighter than them, the background white; any other color its
    // own lightness.
    static Color forGrey(Color color, Color foreColor);

private:
    void setMapping(const WorldMapping& screen);
    QRgb ink(Color color) const;
    // Fills the pixels whose centres lie in [left, right) × [top, bottom), cut to the image.
    void fill(double left, double top, double right, double bottom, QRgb rgb);
    void count(std::uint64_t& done, std::uint64_t most);

    QSize m_area;
    double m_cellX, m_cellY; // page pixels per screen pixel
    double m_half;           // half a point's width
    Look m_look;
    QImage m_image;
    QRgb* m_bits = nullptr;
    qsizetype m_stride = 0;
    WorldMapping m_mapping;
    double m_currentX = 0, m_currentY = 0;
    std::unique_ptr<QPainter> m_painter;
    qreal m_ascent = 0;
    std::uint64_t m_points = 0, m_lines = 0, m_labels = 0;
};
