// The warning about a file that was not written: never wider than the window, with a long path
// cut in its middle and given whole in the box's details.
#pragma once

#include <memory>
#include <QString>

class QMessageBox;
class QWidget;

// message names path (as the user sees paths) when path is not empty.
std::unique_ptr<QMessageBox> makeFileWarning(QWidget& window, const QString& message,
                                             const QString& path);
void showFileWarning(QWidget& window, const QString& message, const QString& path);
