// Where a pointer event stands over a widget, to the fraction of a logical pixel that tells the
// device pixels of a high-DPI screen apart.
#pragma once

#include <cmath>
#include <QPointF>
#include <QSinglePointEvent>
#include <QWidget>

// In logical pixels. The event's own position is mostly rounded to whole logical pixels; its
// position in the window, or else on the screen, keeps the fraction, so that on a high-DPI screen
// every device pixel reads apart. Qt makes up some moves itself with one of those from another
// origin, so each counts only within the rounding.
inline QPointF pointerPosition(const QWidget& widget, const QSinglePointEvent& event) {
    const QPointF rounded = event.position();
    for (const QPointF precise : {widget.mapFrom(widget.window(), event.scenePosition()),
                                  widget.mapFromGlobal(event.globalPosition())}) {
        const QPointF apart = precise - rounded;
        if (std::abs(apart.x()) <= 0.5 && std::abs(apart.y()) <= 0.5)
            return precise;
    }
    return rounded;
}
