// A task on disk: read whole and checked before anything on the screen changes, written whole
// or not at all. Messages are Russian and name the file.
#pragma once

#include "window/task/taskformat.h"

#include <QString>
#include <variant>

// The extension and the type the desktop knows task files by.
inline constexpr char16_t TaskSuffix[] = u"vgraph";
inline constexpr char TaskMimeType[] = "application/x-velocity-graph";

std::variant<Task, QString> loadTask(const QString& path);
// An empty text when the file is written.
QString saveTask(const Task& task, const QString& path);
