/*
 * Puts together the about box's rich text and shows it in a message box. The program's version is
 * a string literal compiled in through VELOCITY_VERSION; Qt's comes from qVersion(), the library
 * loaded at run time, not the headers.
 */
#include "window/mainwindow/about.h"

#include <QMessageBox>
#include <QtGlobal>

QString programVersion() {
    return QStringLiteral(VELOCITY_VERSION);
}

QString aboutText() {
    return QStringLiteral("<p><b>График скорости</b><br>Версия %1</p>"
                          "<p>Программа для уроков физики: строит график зависимости скорости от "
                          "времени, v = v0 + a·t, для прямолинейного равноускоренного движения.</p>"
                          "<p>© 2026 The Velocity Graph authors. Распространяется по лицензии MIT."
                          "</p><p>Работает на Qt %2.</p>")
        .arg(programVersion(), QString::fromLatin1(qVersion()));
}

void showAboutBox(QWidget& parent) {
    QMessageBox::about(&parent, QStringLiteral("О программе"), aboutText());
}
