#include "window/translation.h"

#include <QCoreApplication>
#include <QTranslator>

QTranslator* installQtTranslation(const QString& directory, const QLocale& language) {
    // qtbase alone: the qt_ru meta-catalogue would also pull in modules the program never uses.
    auto translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"), directory) &&
        QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

void useRussianLocale() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}
