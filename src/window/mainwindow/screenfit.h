// A window larger than the free area of its screen: opened within that area, its form scrolled
// rather than cut off. On a screen where it fits, nothing changes.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

// Where a window's inner area goes in a screen's available area, given the size it wants, the
// window manager's frame around it and the width of a scroll bar. Along a side where the framed
// window fits it is centred as Qt centres it (the inner area in the middle); along a side where it
// does not, the frame fills the available area from its start, so that the title bar stays on
// screen, and the other side grows by the scroll bar that then runs along it, room allowing.
QRect fittedInnerGeometry(QSize wanted, QMargins frame, QRect available, int scrollBar);

// A frameless scroll area around `form`, which keeps at least its own size: a larger window grows
// the form as before, a smaller one scrolls it, and a control that takes the focus from the
// keyboard is scrolled into view. The scroll area takes `form`.
QScrollArea* scrolledForm(QWidget& form);

// Places `window` on its screen before it is first shown; once the window manager has told the
// size of its frame, places it again if the framed window does not fit. Call before show().
void fitOnScreen(QWidget& window);
