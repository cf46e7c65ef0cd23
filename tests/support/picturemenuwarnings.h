// What the tests of copying, saving and printing the picture start from: the picture menu of a
// shown window with its warnings recorded instead of shown, and the typical drawing to copy.
#pragma once

#include "support/shown_form1.h"
#include "window/picture/picturemenu.h"
#include "window/picture/savetypes.h"

#include <QStringList>

// The window's picture menu, its warnings appended to `warnings` (the path each names aside);
// nothing when the window has none.
inline PictureMenu* recordPictureMenuWarnings(ShownForm1& form, QStringList& warnings) {
    auto* menu = form.findChild<PictureMenu*>();
    if (menu)
        menu->setWarningReporter(
            [&warnings](const QString& message, const QString&) { warnings << message; });
    return menu;
}

// The picture saved through the menu as `path`, of the save type `typeId`, as if the dialog had
// been answered so.
inline void savePictureAs(PictureMenu& menu, const QString& path, const QString& typeId) {
    const SaveFileType* type = &saveFileTypeWithId(typeId);
    menu.setSaveChooser([path, type](const QString&, const SaveFileType&) {
        return SaveTarget{path, type};
    });
    menu.savePicture();
}

// Axes 10 / 2, the grid and the line v = 2 + 0,5·t: what a lesson draws.
inline void drawTypicalUse(ShownForm1& form) {
    form.type({.tMax = QStringLiteral("10"),
               .tStep = QStringLiteral("2"),
               .vMax = QStringLiteral("10"),
               .vStep = QStringLiteral("2"),
               .v0 = QStringLiteral("2"),
               .a = QStringLiteral("0,5")});
    form.click(QStringLiteral("cmd1"));
    form.click(QStringLiteral("Command1"));
    form.click(QStringLiteral("cmd3"));
}
