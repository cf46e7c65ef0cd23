// A home of the test's own, set before Qt first reads it: the settings and the Pictures folder
// are never the user's. Make one at namespace scope, before QApplication.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

struct TemporaryHome {
    QTemporaryDir dir;
    TemporaryHome() {
        // Others may pass through it, so that an unprivileged save can reach its folders.
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        const QByteArray home = QFile::encodeName(dir.path());
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
        qputenv("XDG_CACHE_HOME", home + "/.cache");
        QDir(dir.path()).mkpath(QStringLiteral("Pictures"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
};
