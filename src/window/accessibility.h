// What assistive technology tells of the window's controls: names that set look-alikes apart,
// descriptions where a name is not enough, and the label of each field. Nothing shown changes.
#pragma once

class QWidget;

// Names and describes the fields, the buttons and pic1 of window, makes each field's label its
// buddy, and keeps concealed fields sealed. The window is reported as a frame, pic1 as a picture
// and each field as a FieldAccessible (the roles are given to every such widget from start-up).
void describeForAssistiveTechnology(QWidget& window);
