// The plotting area: a widget over a persistent image that keeps every pixel until Cls.
// World coordinates map onto device pixels through one WorldMapping.
#pragma once

#include "runtime/color.h"
#include "runtime/picturelayer.h"
#include "runtime/pixelimage.h"
#include "runtime/surface.h"
#include "runtime/worldmapping.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <vector>

class PictureBox : public QWidget, public Surface {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    Color foreColor() const { return m_foreColor; }
    void setForeColor(Color color) { m_foreColor = color; }
    Color backColor() const { return m_backColor; }
    void setBackColor(Color color);

    // A copy of the visible area's pixels as they are now, in device pixels at the screen's
    // device pixel ratio; drawing afterwards does not change it.
    QImage snapshot() const { return m_image.copy(QRect(QPoint(0, 0), areaSize())); }
    // The snapshot with the layers that belong to the picture painted over it, in the order they
    // were added: what a copy, a saved file or a print carries.
    QImage composedSnapshot() const;
    // Paints the layers that belong to the picture over `picture`, whose device pixels the
    // painter counts and `mapping` maps world points onto: the snapshot's own, or a page's drawing
    // of the picture. In grey for a page printed in grey.
    void paintPictureLayers(QPainter& painter, const QImage& picture, const WorldMapping& mapping,
                            bool forGrey = false) const;
    // The same for a surface that writes its labels in a font of its own (PictureLayer::
    // paintWithLabels).
    void paintPictureLayers(QPainter& painter, const QImage& picture, const WorldMapping& mapping,
                            const QFont& labelFont) const;
    // Whether a layer that belongs to the picture is on the area now.
    bool hasPictureLayers() const;
    // Whether a layer that belongs to the picture paints by its pixels (paintsAsShapes false).
    bool hasPixelPictureLayers() const;

    // Layers are painted over the picture on every repaint, in the order they were added; the area
    // does not own them, and a layer must be removed before it goes. A layer that is a child
    // object of the area goes before the area stops being a PictureBox, so it may remove itself.
    void addLayer(const PictureLayer& layer);
    void removeLayer(const PictureLayer& layer);
    // A layer's look changed: repaints the whole area.
    void layerChanged() { update(); }
    // The drawing area in device pixels: the widget's size times its device pixel ratio.
    QSize areaSize() const { return {m_areaWidth, m_areaHeight}; }
    // How world points map onto the area's device pixels since the last Scale.
    const WorldMapping& mapping() const { return m_mapping; }
    // Whether a Scale has set a world window; before it, world units are device pixels.
    bool isScaled() const { return m_scaled; }
    // The device pixel a world point lands on, if it lies inside the area.
    std::optional<QPoint> pixelOf(double x, double y) const {
        return m_mapping.pixelOf(x, y, areaSize());
    }
    // Paint events handled so far; the benchmark counts repaints with it.
    int paintCount() const { return m_paintCount; }
    // Whether the pointer's place can be read in world units: from a Scale until the next Cls, in
    // a window whose every pixel lies within the doubles.
    bool isReadable() const {
        return m_readable && !m_mapping.isEmpty() && m_mapping.isFiniteOver(areaSize());
    }

    // What the area shows and the world window it stands in, for putting them back later.
    struct Kept {
        QImage pixels; // the snapshot, in device pixels at the area's ratio
        bool scaled = false;
        bool readable = false;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    Kept kept() const;
    // Puts back what kept() took, as long as the area still has that size and ratio; false, and
    // nothing changed, otherwise.
    bool putBack(const Kept& kept);

    void Scale(double x1, double y1, double x2, double y2) override;
    void Line(float x1, float y1, float x2, float y2, Color color) override;
    void PSet(float x, float y) override { PSet(x, y, m_foreColor); }
    void PSet(float x, float y, Color color) override;
    void Print(const QString& text) override;
    void Cls() override;
    std::optional<DevicePixels> devicePixels() const override {
        return DevicePixels{m_mapping, areaSize()};
    }

signals:
    // The pointer stands over the device pixel at this world point, and one device pixel spans
    // worldPerPixel (signed, as the world window runs). Sent on every move and on every new Scale.
    void pointerAt(QPointF world, QSizeF worldPerPixel);
    // The pointer has left the area, or its place cannot be read (see isReadable).
    void pointerNowhere();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ensureBacking();
    void updateMapping();
    void pointerMovedTo(std::optional<QPointF> position);
    void watchParent();
    void setPointerOverParent(bool over);
    void reportPointer();
    // Called for every point, so it stays inline and starts the frame timer only once per frame.
    void markDirty(int left, int top, int right, int bottom) {
        m_dirtyLeft = std::min(m_dirtyLeft, left);
        m_dirtyTop = std::min(m_dirtyTop, top);
        m_dirtyRight = std::max(m_dirtyRight, right);
        m_dirtyBottom = std::max(m_dirtyBottom, bottom);
        if (!m_repaintPending)
            scheduleRepaint();
    }
    void scheduleRepaint();
    void showFinishedDrawing();
    QPainter& textPainter();
    void endTextPainter();
    void setPixelAndSchedule(int x, int y, QRgb rgb);
    void flushDirty();

    PixelImage m_image;
    std::vector<const PictureLayer*> m_layers;
    Color m_foreColor = Black;
    Color m_backColor = White;

    // The world window as last set (pixels until the first Scale), and the mapping derived from it.
    bool m_scaled = false;
    double m_worldX1 = 0, m_worldY1 = 0, m_worldX2 = 0, m_worldY2 = 0;
    WorldMapping m_mapping;
    int m_areaWidth = 0, m_areaHeight = 0;
    bool m_readable = false;
    // The pointer's place over the widget in logical pixels, while it is there.
    std::optional<QPointF> m_pointer;
    // The pointer stands on the area's last half logical pixel, where Qt reports it to the parent.
    bool m_pointerOverParent = false;
    QWidget* m_watchedParent = nullptr;
    double m_currentX = 0, m_currentY = 0; // device pixels

    // Changed pixels wait here for the next repaint, which comes at most once a frame while a
    // drawing runs, and at once when it ends.
    int m_dirtyLeft = INT_MAX, m_dirtyTop = INT_MAX, m_dirtyRight = INT_MIN,
        m_dirtyBottom = INT_MIN;
    // Declared after the image, so that it ends before the image goes.
    std::unique_ptr<QPainter> m_textPainter;
    Color m_textColor;
    qreal m_textAscent = 0, m_textHeight = 0;

    QTimer m_repaintTimer;
    bool m_repaintPending = false;
    int m_paintCount = 0;
};
