/*
 * Maps the window's named descendants to rectangles in one JSON object, and does nothing when the
 * environment variable is unset or empty.
 */
#include "diagnostics/geometrydump.h"

#include <cmath>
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
    // Position and size are rounded separately, so a right edge can be a pixel off: at ratio 1.5,
    // x 3 and width 5 give 5 and 8, ending at 13, though 8 * 1.5 is 12.
    const auto devicePixels = [ratio](QPoint topLeft, QSize size) {
        return QJsonArray{
            int(std::lround(topLeft.x() * ratio)), int(std::lround(topLeft.y() * ratio)),
            int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio))};
    };
    QJsonObject controls;
    // The search is recursive, and mapTo() adds up the offsets of nested parents. Of two controls
    // with the same name, the later replaces the earlier.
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
