#include "window/picture/picturefile.h"

#include "window/picture/picturepage.h"
#include "window/wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось сохранить рисунок в файл «%1»: %2")
        .arg(nativePath(path), reason);
}

QString writeWhole(const QString& path, const std::function<bool(QSaveFile&)>& write) {
    const QString reason = writeWholeFile(path, write);
    return reason.isEmpty() ? reason : failure(path, reason);
}

} // namespace

QString savePicture(const PagePicture& picture, const QString& path, const PageHeading& heading,
                    PageInk ink) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return savePicturePdf(picture, path, heading, picturePageLayout(), ink);
    if (suffix != u"png") {
        const QString known = QStringLiteral("выберите имя с расширением .png или .pdf.");
        return failure(path, suffix.isEmpty()
                                 ? QStringLiteral("у имени нет расширения; ") + known
                                 : QStringLiteral("тип «.%1» неизвестен; ").arg(suffix) + known);
    }
    return writeWhole(path, [&picture](QSaveFile& file) {
        QImageWriter writer(&file, "png");
        return writer.write(picture.screen);
    });
}

QString savePicturePdf(const PagePicture& picture, const QString& path, const PageHeading& heading,
                       const QPageLayout& layout, PageInk ink) {
    return writeWhole(path, [&](QSaveFile& file) {
        QPdfWriter pdf(&file);
        pdf.setTitle(heading.text);
        pdf.setCreator(QStringLiteral("velocity-graph"));
        pdf.setPageLayout(layout);
        return paintPicturePage(pdf, picture, heading, ink) && file.error() == QFileDevice::NoError;
    });
}
