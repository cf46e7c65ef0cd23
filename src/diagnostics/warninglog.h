// For the end-to-end tests, which cannot read a message box: what each warning said.
#pragma once

class QApplication;

// When VELOCITY_GRAPH_WARNINGS names a file, appends there the text of every message box the
// program shows, one line each, as it is shown.
void logWarningsIfAsked(QApplication& app);
