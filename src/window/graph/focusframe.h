// The sign that pic1 has the focus: a frame just outside it, on the window around it, so that
// not one of the area's pixels is covered and nothing of it reaches a copy.
#pragma once

#include <QWidget>

class FocusFrame : public QWidget {
    Q_OBJECT
public:
    // Logical pixels between the area's edge and the frame's outer edge.
    static constexpr int Width = 2;

    // Shown around area while it has the focus; lives in area's parent.
    explicit FocusFrame(QWidget& area);

    // The frame's color: the style's color for what has the focus.
    QColor color() const { return palette().color(QPalette::Highlight); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QWidget& m_area;
};
