#include "diagnostics/geometrydump.h"

#include "window/graph/readout.h"

#include <cmath>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QWidget>

void dumpGeometryIfAsked(const QWidget& window) {
    const QString path = qEnvironmentVariable("VELOCITY_GRAPH_DUMP_GEOMETRY");
    if (path.isEmpty())
        return;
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
    const QJsonObject root{{QStringLiteral("title"), window.windowTitle()},
                           {QStringLiteral("devicePixelRatio"), ratio},
                           {QStringLiteral("window"), devicePixels(QPoint(0, 0), window.size())},
                           {QStringLiteral("controls"), controls}};
    // Written whole or not at all, so a test polling for the file never reads half of it.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(root).toJson());
        file.commit();
    }
}

void logReadOutIfAsked(const QWidget& window) {
    const QString path = qEnvironmentVariable("VELOCITY_GRAPH_LOG_READOUT");
    ReadOut* readOut = window.findChild<ReadOut*>();
    if (path.isEmpty() || !readOut)
        return;
    // One write per line, so a test reading meanwhile sees whole lines and at most part of the
    // last one, which lacks its line end.
    QObject::connect(readOut, &ReadOut::textChanged, readOut, [path](const QString& text) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write((text + QLatin1Char('\n')).toUtf8());
    });
}
