#include "diagnostics/geometrydump.h"
#include "diagnostics/readoutlog.h"
#include "diagnostics/startupreport.h"
#include "diagnostics/warninglog.h"
#include "velocityversion.h"
#include "window/form1.h"
#include "window/translation.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    installQtTranslation();
    useRussianLocale();
    logWarningsIfAsked(app);
    // Where QSettings keeps what is remembered between runs: the folder and type last saved as.
    QApplication::setOrganizationName(QStringLiteral("velocity-graph"));
    QApplication::setApplicationName(QStringLiteral("velocity-graph"));
    QApplication::setApplicationVersion(QStringLiteral(VELOCITY_GRAPH_VERSION));
    // The menu entry's name (packaging/), by which Wayland desktops tie the window to its entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.velocitygraph.velocity_graph"));
    Form1 form;
    form.show();
    dumpGeometryIfAsked(form);
    reportStartupIfAsked(form);
    logReadOutIfAsked(form);
    return app.exec();
}
