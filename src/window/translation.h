// Qt's own texts (field menus, dialog buttons) in Russian like the rest of the window, whatever
// the system's language.
#pragma once

#include <QLibraryInfo>
#include <QLocale>
#include <QString>

class QTranslator;

// Installs Qt's base catalogue for language from directory into the application (which owns it)
// and returns it; returns nullptr and changes nothing when the catalogue is missing or unreadable,
// so Qt's texts stay English.
QTranslator*
installQtTranslation(const QString& directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                     const QLocale& language = QLocale(QLocale::Russian));

// Numbers, dates and sizes in Qt's dialogs as Russian writes them (decimal commas), whatever the
// system's locale: the catalogue above translates only words. Call before any widget is made.
void useRussianLocale();
