// What assistive technology tells of the window's controls: names that set look-alikes apart,
// descriptions where a name is not enough, and the label of each field. Nothing shown changes.
#pragma once

class QWidget;

// Names and describes the fields, the buttons and pic1 of window, and makes each field's label
// its buddy. pic1 is reported as a picture (the role is given to every PictureBox from start-up).
void describeForAssistiveTechnology(QWidget& window);
