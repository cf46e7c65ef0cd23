#include "window/whiteframes.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleFactory>

void keepFramesWhiteInside(QWidget& window) {
    // Qt's Windows style draws a frame as a plain line around an inside it leaves to the frame's
    // own background, the same on every Qt; Fusion tints the inside and reads its frame from a
    // picture by file name, which makes Qt load every image plugin at start-up. The controls in
    // the frames keep the application's style.
    QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
    if (!style)
        return;
    // Owned by the window, which creates it after the frames and so deletes it after them.
    style->setParent(&window);
    for (QGroupBox* frame : window.findChildren<QGroupBox*>())
        frame->setStyle(style);
}
