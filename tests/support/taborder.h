// The controls that take the focus, in the order Tab walks them from the first field.
#pragma once

#include <QStringList>

inline const QStringList TabOrder{
    QStringLiteral("txt2"),    QStringLiteral("txt3"),     QStringLiteral("txt5"),
    QStringLiteral("txt6"),    QStringLiteral("txt7"),     QStringLiteral("txt8"),
    QStringLiteral("cmd5"),    QStringLiteral("cmd4"),     QStringLiteral("cmd3"),
    QStringLiteral("cmdExit"), QStringLiteral("pic1"),     QStringLiteral("cmd2"),
    QStringLiteral("cmd1"),    QStringLiteral("Command1"), QStringLiteral("Command2"),
    QStringLiteral("Command3")};
