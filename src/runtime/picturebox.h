// The plotting area: a widget over a persistent image that keeps every pixel until Cls.
// World coordinates map linearly onto device pixels; the world window's corners are the centres
// of the corner pixels.
#pragma once

#include "runtime/color.h"
#include "runtime/surface.h"

#include <climits>
#include <optional>
#include <QImage>
#include <QTimer>
#include <QWidget>

class PictureBox : public QWidget, public Surface {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    Color foreColor() const { return m_foreColor; }
    void setForeColor(Color color) { m_foreColor = color; }
    Color backColor() const { return m_backColor; }
    void setBackColor(Color color);

    // The pixels in device pixels. The image never shrinks, so it may reach beyond the area.
    const QImage& image() const { return m_image; }
    // The drawing area in device pixels: the widget's size times its device pixel ratio.
    QSize areaSize() const { return {m_areaWidth, m_areaHeight}; }
    // The device pixel a world point lands on, if it lies inside the area.
    std::optional<QPoint> pixelOf(double x, double y) const;
    // Paint events handled so far; the benchmark counts repaints with it.
    int paintCount() const { return m_paintCount; }

    void Scale(double x1, double y1, double x2, double y2) override;
    void Line(float x1, float y1, float x2, float y2, Color color) override;
    void PSet(float x, float y) override { PSet(x, y, m_foreColor); }
    void PSet(float x, float y, Color color) override;
    void Print(const QString& text) override;
    void Cls() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Written so that NaN fails and nothing out of range reaches an int conversion.
    bool isInside(double px, double py) const {
        return px > -0.5 && px < m_areaWidth - 0.5 && py > -0.5 && py < m_areaHeight - 0.5;
    }
    void ensureBacking();
    void updateMapping();
    void markDirty(int left, int top, int right, int bottom);
    void flushDirty();

    QImage m_image;
    Color m_foreColor = Black;
    Color m_backColor = White;

    // The world window as last set (pixels until the first Scale), and the mapping derived from it.
    bool m_scaled = false;
    double m_worldX1 = 0, m_worldY1 = 0, m_worldX2 = 0, m_worldY2 = 0;
    double m_scaleX = 1, m_scaleY = 1; // NaN when the window is empty: then nothing lands
    int m_areaWidth = 0, m_areaHeight = 0;
    double m_currentX = 0, m_currentY = 0; // device pixels

    // Changed pixels wait here for the next repaint, which comes at most once a frame.
    int m_dirtyLeft = INT_MAX, m_dirtyTop = INT_MAX, m_dirtyRight = INT_MIN,
        m_dirtyBottom = INT_MIN;
    QTimer m_repaintTimer;
    int m_paintCount = 0;
};
