// A task file dropped anywhere on the window, fields included, opens; other drops go on as
// before (a text dropped into a field still lands there).
#pragma once

#include <functional>
#include <QString>

class QMimeData;
class QWidget;

// open is called with the dropped file's path; window and every widget in it take the drop.
void openDroppedTasks(QWidget& window, std::function<void(const QString& path)> open);

// The one task file a drag carries, empty when it carries anything else.
QString droppedTask(const QMimeData* data);
