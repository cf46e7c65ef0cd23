// The frames of the window white inside, as the layout has them, under any application style.
#pragma once

class QWidget;

// Gives every frame (QGroupBox) inside window Qt's Windows style, whose frame is a line around an
// untinted inside; the frames' controls keep the application's style.
void keepFramesWhiteInside(QWidget& window);
