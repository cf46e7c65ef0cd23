// The read-out under pic1: t and v at the mouse pointer or the keyboard's crosshair, as finely as
// one pixel of pic1 resolves, and the value of a velocity line drawn there.
#pragma once

#include "window/graph/readout/readouttext.h"

#include <array>
#include <optional>
#include <QLabel>
#include <QPointer>
#include <QPointF>
#include <QSizeF>

class PictureBox;
class VelocityLines;

class ReadOut : public QLabel {
    Q_OBJECT
public:
    // How near the place a velocity line must pass, in logical pixels, to have its value shown.
    static constexpr double LineReach = 3;

    // In the area's font, following its pointer; the strip under the area places it. `lines` is
    // the record of what is drawn on the area.
    ReadOut(PictureBox& area, const VelocityLines& lines, QWidget* parent);

    // A device pixel of the area read by the keyboard rather than the pointer (the crosshair):
    // shown from now on in place of the pointer's, until the pointer moves; nothing to go back to
    // the pointer.
    void showKeyboardPlace(std::optional<QPoint> pixel);
    // Whether what is shown is the keyboard's place rather than the pointer's.
    bool showsKeyboardPlace() const { return m_keyboardLast && m_keyboard; }

    // Where each part of the text starts, in the label's pixels: t, v and the line's value. They
    // stay put while the pointer moves; only a new world window can move them.
    std::array<int, 3> partPlaces() const;
    const ReadOutParts& parts() const { return m_parts; }

signals:
    // The shown text changed; empty while nothing is read.
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows the place read last: the keyboard's if it moved last, else the pointer's.
    void refresh();
    void showText(const ReadOutParts& parts);

    PictureBox& m_area;
    // The window's record, which goes before the window's controls do.
    QPointer<const VelocityLines> m_lines;
    // Device pixels of the area.
    std::optional<QPoint> m_pointer;
    std::optional<QPoint> m_keyboard;
    bool m_keyboardLast = false;
    ReadOutParts m_parts;
};
