// For the end-to-end tests, which cannot look inside the program: where each named control lies.
#pragma once

class QWidget;

// When VELOCITY_GRAPH_DUMP_GEOMETRY names a file, writes there as JSON the window's size, each
// named control's rectangle, in device pixels relative to the window's inner area, and the name of
// the control with the focus; again whenever the focus moves.
void dumpGeometryIfAsked(const QWidget& window);
