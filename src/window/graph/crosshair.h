// The keyboard's pointer on pic1: a crosshair over one device pixel, shown while pic1 has the
// focus and moved by the arrow keys, Home and End. Shown on the screen only, never in a copy.
#pragma once

#include "runtime/picturelayer.h"

#include <optional>
#include <QObject>
#include <QPoint>

class PictureBox;

class Crosshair : public QObject, public PictureLayer {
    Q_OBJECT
public:
    // Device pixels an arrow moves it, and with Shift held.
    static constexpr int Step = 1;
    static constexpr int ShiftStep = 10;

    // Watches area for the focus and the keys; must go before area does.
    explicit Crosshair(PictureBox& area);
    ~Crosshair() override;

    // The device pixel it stands on while shown.
    std::optional<QPoint> pixel() const;
    // Puts it on that device pixel of the area, or the nearest one inside it.
    void moveTo(QPoint pixel);

    void paint(QPainter& painter, const QImage& picture,
               const WorldMapping& mapping) const override;
    bool belongsToPicture() const override { return false; }

signals:
    // It stands on this device pixel of the area now, or has gone (the area lost the focus).
    void moved(std::optional<QPoint> pixel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show();
    void hide();
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    QPoint startingPixel() const;

    PictureBox& m_area;
    // Kept while hidden, so that the focus coming back finds it where it was left.
    std::optional<QPoint> m_place;
    bool m_shown = false;
};
