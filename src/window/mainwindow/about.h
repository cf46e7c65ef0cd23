// «О программе»: the program's name, version and licence, and the Qt it runs on.
#pragma once

#include <QString>

class QWidget;

// The release this build is, as the package and the manual pages name it.
QString programVersion();
// The box's text, as rich text.
QString aboutText();
void showAboutBox(QWidget& parent);
