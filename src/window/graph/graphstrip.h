// The strip under pic1, laid out from its font: what reads the graph on the left, what belongs to
// a running drawing on the right.
#pragma once

#include <QWidget>

class QHBoxLayout;

class GraphStrip : public QWidget {
    Q_OBJECT
public:
    // The left side's share of the strip; the right side has the rest.
    static constexpr int LeftStretch = 3;
    static constexpr int RightStretch = 2;

    // Spans `area`'s width in `window`, from just below it to the window's bottom edge, in the
    // area's font.
    GraphStrip(const QWidget& area, QWidget* window);

    // Each side lays out its parts from left to right in the order they are added, a character's
    // width apart; a part that hides leaves the other parts where they are.
    QWidget& leftSide() const { return *m_left; }
    QWidget& rightSide() const { return *m_right; }
    void addLeft(QWidget* part);
    void addRight(QWidget* part);

private:
    QWidget* m_left;
    QWidget* m_right;
    QHBoxLayout* m_leftParts;
    QHBoxLayout* m_rightParts;
};
