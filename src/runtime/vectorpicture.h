// pic1 drawn again as shapes over its device pixels: the pixels the screen sets, merged into
// rectangles of one color, and its labels as text, to be painted at any size on any QPainter.
#pragma once

#include "runtime/color.h"
#include "runtime/surface.h"
#include "runtime/worldmapping.h"

#include <cstdint>
#include <functional>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>
#include <variant>
#include <vector>

class QPainter;
class QRectF;

class VectorPicture : public Surface {
public:
    // Labels beyond this make a file too large to be of use; points and lines cost their pixels,
    // since they land on the area's pixels and a drawing leaves out those that set them again.
    static constexpr std::uint64_t MostLabels = 5'000;
    // Thrown by the Print beyond that bound.
    struct TooMuchToDraw {};

    // How the shapes are painted: the colors through `ink` (as they are when empty), the text in
    // `font` (sized for the painter's device), and a point or a line at least `leastStroke` of the
    // painter's units across, widened about its middle; a screen pixel's size when that is more.
    struct Look {
        QFont font;
        std::function<Color(Color)> ink;
        double leastStroke = 0;
    };

    // An area of `area` device pixels whose world window is `mapping` until the first Scale.
    VectorPicture(QSize area, const WorldMapping& mapping, Color foreColor, Color backColor);

    void Scale(double x1, double y1, double x2, double y2) override;
    void Line(float x1, float y1, float x2, float y2, Color color) override;
    void PSet(float x, float y) override { PSet(x, y, m_foreColor); }
    void PSet(float x, float y, Color color) override;
    void Print(const QString& text) override;
    void Cls() override;
    // The area's own pixels: a drawing leaves out here what it leaves out on screen.
    std::optional<DevicePixels> devicePixels() const override {
        return DevicePixels{m_mapping, m_area};
    }

    QSize areaSize() const { return m_area; }
    // World points onto the area's device pixels, as the last Scale set them.
    const WorldMapping& mapping() const { return m_mapping; }
    // Shapes and labels so far; a Cls takes away what it covers.
    std::size_t itemCount() const { return m_items.size() + (m_pending.empty() ? 0 : 1); }

    // Paints the picture over `target`, in the painter's units, stretched from the area's pixels
    // and cut to it, the background first.
    void paint(QPainter& painter, const QRectF& target, const Look& look) const;

private:
    struct Shape {
        Color color;
        std::vector<QRect> rects; // device pixels of the area, as they were set
    };
    struct Label {
        QPointF corner; // device pixels of the area, unrounded, as the screen places it
        QString text;
        Color color;
    };
    using Item = std::variant<Shape, Label>;

    // Pixels of one color wait here until something else is drawn, then go as one shape.
    void addPixels(const QRect& rect, Color color);
    void closeShape();
    std::vector<QRect> shownRects(const std::vector<QRect>& rects, int shape) const;

    QSize m_area;
    WorldMapping m_mapping;
    Color m_foreColor, m_backColor;
    double m_currentX = 0, m_currentY = 0; // device pixels, unrounded
    std::vector<Item> m_items;
    std::vector<QRect> m_pending;
    Color m_pendingColor;
    // Which shape set each pixel last, row by row; -1 where none did since the last Cls.
    std::vector<int> m_owner;
    std::uint64_t m_labels = 0;
};
