// The types the picture can be saved as, in the order the save dialog lists them, and how the
// name the user typed and the type chosen in the list decide the file that is written.
#pragma once

#include "window/picture/picturepage.h"

#include <QString>
#include <span>

struct SaveFileType {
    QString id;     // what the settings remember; never shown
    QString filter; // as the dialog lists it, with its pattern
    QString suffix; // lower case, without the dot
    // How a PDF's page is drawn: for a colour printer, or for grey.
    PageInk ink = PageInk::Colour;
};

// The first is the one offered before anything was chosen.
std::span<const SaveFileType> saveFileTypes();
// The type with that filter, or that id; the first type when none has it.
const SaveFileType& saveFileTypeWithFilter(const QString& filter);
const SaveFileType& saveFileTypeWithId(const QString& id);

struct SaveTarget {
    QString path;
    const SaveFileType* type;
};

// A name that ends in an offered type's extension, in any case, is written as that type (as the
// chosen one when both fit); any other name gets the chosen type's extension added, so that a
// dot inside a name («Задача 2.5») is kept as the user typed it.
SaveTarget saveTargetFor(const QString& typedPath, const SaveFileType& chosen);
