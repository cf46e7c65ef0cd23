// Writing a file whole or not at all, and what to tell a pupil when it cannot be written.
#pragma once

#include <functional>
#include <QString>

class QSaveFile;

// The path as the user's system writes paths.
QString nativePath(const QString& path);

// Writes through QSaveFile, so that a failed write leaves a file already there as it was: an empty
// text when the file is written, else the reason in Russian, in lower case, to follow the words
// that name the file.
QString writeWholeFile(const QString& path, const std::function<bool(QSaveFile&)>& write);
