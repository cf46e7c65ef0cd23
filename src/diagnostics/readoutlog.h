// For the end-to-end tests, which cannot look inside the program: what the read-out under pic1
// shows, as it changes.
#pragma once

class QWidget;

// When VELOCITY_GRAPH_LOG_READOUT names a file, appends there every text the window's read-out
// shows from now on, one line each (an empty line when it empties), as UTF-8.
void logReadOutIfAsked(const QWidget& window);
