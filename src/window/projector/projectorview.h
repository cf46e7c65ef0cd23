// The graph alone on a whole screen, for a projector: the window's document drawn again at that
// screen's resolution, with strokes, labels and colours that hold up across a classroom.
#pragma once

#include "runtime/color.h"
#include "runtime/worldmapping.h"

#include <optional>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

class Form1;
class PictureBox;
class QLabel;

class ProjectorView : public QWidget {
    Q_OBJECT
public:
    // Shares of the screen's height: the least width of the line, the axes and the grid, and the
    // least height of a label's digits.
    static constexpr double StrokeShare = 0.003;
    static constexpr double LabelShare = 0.025;
    // The axes dark cyan, 4.2:1 against white where the window's cyan gives 1.25:1; the grid a
    // grey lighter than them (2:1) that a projector does not wash out.
    static constexpr Color AxisInk = Color::fromBgr(0x8B8B00); // RGB #008B8B
    static constexpr Color GridInk = Color::fromBgr(0xB4B4B4); // RGB #B4B4B4

    // Follows `form`, whose plotting area is `pic1`; a window of its own, shown by showOn.
    ProjectorView(Form1& form, const PictureBox& pic1);
    ~ProjectorView() override;

    // Whole-screen on `screen`, drawn again for its size.
    void showOn(QScreen* screen);

    // The graph as shown now, in device pixels, without the crosshair; the read-out's text.
    const QImage& picture() const { return m_picture; }
    QString readOutText() const;
    // How wide a line is drawn, in device pixels, and the labels' font.
    int strokeWidth() const;
    QFont labelFont() const;

signals:
    // Asks for the view to be shown on another screen.
    void screenChosen(QScreen* screen);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // At most once a frame, however often the document changes or a drawing goes on.
    void scheduleRedraw();
    void redraw();
    void showReading();
    QRect pictureRect() const; // logical pixels
    void fitToScreen();

    Form1& m_form;
    const PictureBox& m_pic1;
    QLabel* m_readOut;
    QImage m_picture;
    WorldMapping m_mapping; // world onto m_picture's pixels, as the last drawing set it
    QTimer m_frame;
    // The pointer over the picture, in its device pixels.
    std::optional<QPoint> m_pointer;
    QString m_windowReading;
    QFont m_labelFont; // in device pixels
};
