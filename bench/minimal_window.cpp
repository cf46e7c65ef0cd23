// The smallest Qt Widgets program with a window, the yardstick the start-up benchmark holds the
// program against; it says when it is shown the same way the program does.
#include "diagnostics/startupreport.h"

#include <QApplication>
#include <QPushButton>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QPushButton button(QStringLiteral("Построить"));
    button.show();
    reportStartupIfAsked(button);
    return app.exec();
}
