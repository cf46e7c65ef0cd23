// The frames of the window white inside, as the layout has them, under any widget style.
#pragma once

class QWidget;

// Gives every frame (QGroupBox) inside window a style that draws the frame's line as the
// application's style does but leaves the inside to the frame's own white background.
void keepFramesWhiteInside(QWidget& window);
