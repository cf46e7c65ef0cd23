// The read-out under pic1: t and v at the mouse pointer, as finely as one pixel of pic1 resolves.
#pragma once

#include <QLabel>
#include <QPointF>
#include <QSizeF>

class PictureBox;

class ReadOut : public QLabel {
    Q_OBJECT
public:
    // In the area's font, following its pointer; the strip under the area places it.
    ReadOut(PictureBox& area, QWidget* parent);

    // The decimals that tell apart two points one pixel apart: a pixel of 0.018 needs 2, a pixel
    // of 1.6 none.
    static int decimalsFor(double worldPerPixel);
    // «t = 4,25 с   v = 3,10 м/с» for the world point t, v when a pixel spans worldPerPixel.
    static QString textFor(QPointF world, QSizeF worldPerPixel);

signals:
    // The shown text changed; empty while nothing is read.
    void textChanged(const QString& text);

private:
    void showText(const QString& text);
};
