// Laying out the strip under pic1 from its font.
#include "window/graph/graphstrip.h"

#include <algorithm>
#include <QHBoxLayout>

namespace {

// A side's room is its share of the strip whatever its parts would like, so that a long reading
// never pushes the right side aside, nor a part shown on the right the reading.
QWidget* side(QWidget* strip, QHBoxLayout*& parts) {
    auto* widget = new QWidget(strip);
    widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    parts = new QHBoxLayout(widget);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(strip->fontMetrics().averageCharWidth());
    return widget;
}

void keepRoomWhenHidden(QWidget* part) {
    QSizePolicy policy = part->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    part->setSizePolicy(policy);
}

} // namespace

GraphStrip::GraphStrip(const QWidget& area, QWidget* window)
    : QWidget(window) {
    setFont(area.font());
    const QRect under = area.geometry();
    setGeometry(under.left(), under.bottom() + 1, under.width(),
                std::max(0, window->height() - under.bottom() - 1));
    m_left = side(this, m_leftParts);
    m_right = side(this, m_rightParts);
    auto* sides = new QHBoxLayout(this);
    sides->setContentsMargins(0, 0, 0, 0);
    sides->setSpacing(0);
    sides->addWidget(m_left, LeftStretch);
    sides->addWidget(m_right, RightStretch);
}

void GraphStrip::addLeft(QWidget* part) {
    part->setParent(m_left);
    keepRoomWhenHidden(part);
    m_leftParts->addWidget(part);
}

void GraphStrip::addRight(QWidget* part) {
    part->setParent(m_right);
    keepRoomWhenHidden(part);
    m_rightParts->addWidget(part);
}
