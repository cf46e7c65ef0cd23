// The application's style, with the picture of a bar's overflow button read when it is first drawn.
#pragma once

// Call once, before any widget is made. A menu bar makes its overflow button, shown only when its
// menus do not fit, with the window, and Qt reads that button's picture by file name, which
// loads every image plugin at start-up; the picture is read the first time the button is drawn.
void readOverflowIconWhenDrawn();
