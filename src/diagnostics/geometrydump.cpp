#include "diagnostics/geometrydump.h"

#include <cmath>
#include <cstdio>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

namespace {

void dumpGeometry(const QWidget& window, const QString& path) {
    const qreal ratio = window.devicePixelRatioF();
    const auto devicePixels = [ratio](QPoint topLeft, QSize size) {
        return QJsonArray{
            int(std::lround(topLeft.x() * ratio)), int(std::lround(topLeft.y() * ratio)),
            int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio))};
    };
    QJsonObject controls;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->objectName().isEmpty())
            controls.insert(control->objectName(),
                            devicePixels(control->mapTo(&window, QPoint(0, 0)), control->size()));
    }
    const QWidget* focus = QApplication::focusWidget();
    const QJsonObject root{{QStringLiteral("title"), window.windowTitle()},
                           {QStringLiteral("devicePixelRatio"), ratio},
                           {QStringLiteral("window"), devicePixels(QPoint(0, 0), window.size())},
                           {QStringLiteral("controls"), controls},
                           {QStringLiteral("focus"), focus ? focus->objectName() : QString()}};
    // Written beside it and renamed over it, so that a test polling for the file never reads half
    // of it; not synced to disk (as QSaveFile does), which on a busy disk would hold the window up
    // for longer than the test waits for a paint after a focus change.
    const QByteArray json = QJsonDocument(root).toJson();
    const QString part = path + QStringLiteral(".part");
    QFile file(part);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(json) == json.size()) {
        file.close();
        std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData());
    }
}

} // namespace

void dumpGeometryIfAsked(const QWidget& window) {
    const QString path = qEnvironmentVariable("VELOCITY_GRAPH_DUMP_GEOMETRY");
    if (path.isEmpty())
        return;
    dumpGeometry(window, path);
    // A control that takes the focus may have been scrolled into view: the places move with it.
    // Queued, since the focus also moves while a widget in the window (a dialog) is being
    // destroyed, whose children are then half gone.
    QObject::connect(
        qApp, &QApplication::focusChanged, &window, [&window, path] { dumpGeometry(window, path); },
        Qt::QueuedConnection);
}
