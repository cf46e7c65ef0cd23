#include "window/wholefile.h"

#include <cerrno>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// What the system said, where a pupil can act on it; nullptr where the file system tells more.
const char16_t* systemReason(int systemError) {
    switch (systemError) {
    case ENAMETOOLONG:
        return u"имя файла слишком длинное. Выберите имя короче.";
    case ENOSPC:
    case EDQUOT:
        return u"на диске не хватает места. Освободите место или выберите другой диск.";
    case EROFS:
        return u"диск открыт только для чтения. Выберите другой диск или папку.";
    default:
        return nullptr;
    }
}

// Qt's own reasons are English and say little a pupil can act on, so the reason is what the
// system said, else read off the file system as it is after the failure.
QString openFailureReason(const QString& path, int systemError) {
    if (const char16_t* reason = systemReason(systemError))
        return QString::fromUtf16(reason);
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("папки «%1» нет. Выберите существующую папку.")
            .arg(nativePath(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("«%1» — не папка. Выберите папку.")
            .arg(nativePath(folder.filePath()));
    if (file.isDir())
        return QStringLiteral("это имя папки. Введите имя файла.");
    if (file.exists() && !file.isWritable())
        return QStringLiteral("нет права изменять этот файл. Выберите другое имя или папку.");
    if (!folder.isWritable())
        return QStringLiteral("нет права записывать в папку «%1». Выберите другую папку.")
            .arg(nativePath(folder.filePath()));
    return QStringLiteral("файл не удалось создать. Выберите другое имя или папку.");
}

QString writeFailureReason(const QFileDevice& file, int systemError) {
    if (const char16_t* reason = systemReason(systemError))
        return QString::fromUtf16(reason);
    if (file.error() == QFileDevice::ResourceError)
        return QString::fromUtf16(systemReason(ENOSPC));
    return QStringLiteral("файл не удалось записать. Выберите другое имя или папку.");
}

} // namespace

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The file appears under its name only once it is complete; until then an existing one stays.
// errno is read at once: the next call into Qt may set it again.
QString writeWholeFile(const QString& path, const std::function<bool(QSaveFile&)>& write) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return openFailureReason(path, errno);
    errno = 0;
    if (!write(file))
        return writeFailureReason(file, errno);
    errno = 0;
    if (!file.commit())
        return writeFailureReason(file, errno);
    return {};
}
