// The program's icon for its window, at every size the desktop may ask for.
#pragma once

#include <QIcon>

// The drawing of src/window/icons at 16, 32, 48, 64, 128 and 256 pixels square.
QIcon programIcon();
