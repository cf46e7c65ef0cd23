// For the end-to-end tests, which cannot look inside the program: where each named control lies,
// and what the read-out under pic1 shows.
#pragma once

class QWidget;

// When VELOCITY_GRAPH_DUMP_GEOMETRY names a file, writes there as JSON the window's size and each
// named control's rectangle, in device pixels relative to the window's inner area.
void dumpGeometryIfAsked(const QWidget& window);

// When VELOCITY_GRAPH_LOG_READOUT names a file, appends there every text the window's read-out
// shows from now on, one line each (an empty line when it empties), as UTF-8.
void logReadOutIfAsked(const QWidget& window);
