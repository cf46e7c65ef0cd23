#include "diagnostics/geometrydump.h"
#include "diagnostics/readoutlog.h"
#include "diagnostics/startupreport.h"
#include "diagnostics/warninglog.h"
#include "window/form1.h"
#include "window/mainwindow/commandline.h"
#include "window/mainwindow/mainwindow.h"
#include "window/mainwindow/overflowicon.h"
#include "window/task/taskcommands.h"
#include "window/translation.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const MessageLanguage language = systemMessageLanguage();
    // --help and --version answer without a display; anything else waits for Qt to take out the
    // options that are its own (-platform, -style and the like).
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    if (const CommandLine early = readCommandLine(rawArguments, language);
        !early.run && early.exitStatus == 0) {
        printMessage(early);
        return 0;
    }
    QApplication app(argc, argv);
    const CommandLine commandLine = readCommandLine(QApplication::arguments(), language);
    if (!commandLine.run) {
        printMessage(commandLine);
        return commandLine.exitStatus;
    }
    installQtTranslation();
    useRussianLocale();
    logWarningsIfAsked(app);
    // Where QSettings keeps what is remembered between runs: the folder and type last saved as.
    QApplication::setOrganizationName(QStringLiteral("velocity-graph"));
    QApplication::setApplicationName(QStringLiteral("velocity-graph"));
    // The menu entry's name (packaging/), by which Wayland desktops tie the window to its entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.velocitygraph.velocity_graph"));
    readOverflowIconWhenDrawn();
    MainWindow window;
    window.show();
    dumpGeometryIfAsked(window);
    reportStartupIfAsked(window);
    logReadOutIfAsked(window.form());
    // Once the window is up, so that a file that cannot be opened is told of over it.
    if (!commandLine.taskPath.isEmpty())
        QMetaObject::invokeMethod(
            &window, [&window, path = commandLine.taskPath] { window.tasks().open(path); },
            Qt::QueuedConnection);
    return app.exec();
}
