/*
 * Moves a task between disk and memory and turns a failure into a Russian message that names the
 * file. The format itself is left to readTask and writeTask, which work on bytes. What is added
 * here is the file access, the size limit on reading and the words around the reason.
 */
#include "window/task/taskfile.h"

#include "window/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString openFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось открыть задачу «%1»: %2.").arg(nativePath(path), reason);
}

// Looks at the path afresh after a failure. A missing file is not readable either, so existence is
// tested first to give the closer reason.
QString readFailureReason(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        return QStringLiteral("такого файла нет");
    if (file.isDir())
        return QStringLiteral("это папка, а не файл задачи");
    if (!file.isReadable())
        return QStringLiteral("нет права читать этот файл");
    return QStringLiteral("файл не читается");
}

} // namespace

std::variant<Task, QString> loadTask(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return openFailure(path, readFailureReason(path));
    // One byte more than a task may take tells a file too large without reading all of it.
    const QByteArray bytes = file.read(MostTaskBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return openFailure(path, readFailureReason(path));
    std::variant<Task, QString> read = readTask(bytes);
    if (const auto* reason = std::get_if<QString>(&read))
        return openFailure(path, *reason);
    return read;
}

QString saveTask(const Task& task, const QString& path) {
    const QByteArray bytes = writeTask(task);
    // A write that takes fewer bytes than the task has counts as failed.
    const QString reason = writeWholeFile(
        path, [&bytes](QSaveFile& file) { return file.write(bytes) == bytes.size(); });
    if (reason.isEmpty())
        return reason;
    return QStringLiteral("Не удалось сохранить задачу в файл «%1»: %2")
        .arg(nativePath(path), reason);
}
