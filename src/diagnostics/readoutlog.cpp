// Appending each text the read-out shows to the file an end-to-end test names.
#include "diagnostics/readoutlog.h"

#include "window/graph/readout/readout.h"

#include <QFile>
#include <QWidget>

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
