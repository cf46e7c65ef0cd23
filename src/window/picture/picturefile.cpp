#include "window/picture/picturefile.h"

#include "window/picture/picturepage.h"

#include <cerrno>
#include <cmath>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось сохранить рисунок в файл «%1»: %2").arg(native(path), reason);
}

// What the system said, where a pupil can act on it; nullptr where the file system tells more.
const char16_t* systemReason(int systemError) {
    switch (systemError) {
    case ENAMETOOLONG:
        return u"имя файла слишком длинное. Выберите имя короче.";
    case ENOSPC:
    case EDQUOT:
        return u"на диске не хватает места. Освободите место или выберите другой диск.";
    case EROFS:
        return u"диск открыт только для чтения. Выберите другой диск или папку.";
    default:
        return nullptr;
    }
}

// Qt's own reasons are English and say little a pupil can act on, so the reason is what the
// system said, else read off the file system as it is after the failure.
QString openFailureReason(const QString& path, int systemError) {
    if (const char16_t* reason = systemReason(systemError))
        return QString::fromUtf16(reason);
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("папки «%1» нет. Выберите существующую папку.")
            .arg(native(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("«%1» — не папка. Выберите папку.").arg(native(folder.filePath()));
    if (file.isDir())
        return QStringLiteral("это имя папки. Введите имя файла.");
    if (file.exists() && !file.isWritable())
        return QStringLiteral("нет права изменять этот файл. Выберите другое имя или папку.");
    if (!folder.isWritable())
        return QStringLiteral("нет права записывать в папку «%1». Выберите другую папку.")
            .arg(native(folder.filePath()));
    return QStringLiteral("файл не удалось создать. Выберите другое имя или папку.");
}

QString writeFailureReason(const QFileDevice& file, int systemError) {
    if (const char16_t* reason = systemReason(systemError))
        return QString::fromUtf16(reason);
    if (file.error() == QFileDevice::ResourceError)
        return QString::fromUtf16(systemReason(ENOSPC));
    return QStringLiteral("файл не удалось записать. Выберите другое имя или папку.");
}

// The file appears under its name only once it is complete; until then an existing one stays.
// errno is read at once: the next call into Qt may set it again.
template <typename Write> QString writeWhole(const QString& path, Write write) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, openFailureReason(path, errno));
    errno = 0;
    if (!write(file))
        return failure(path, writeFailureReason(file, errno));
    errno = 0;
    if (!file.commit())
        return failure(path, writeFailureReason(file, errno));
    return {};
}

} // namespace

QString savePicture(const PagePicture& picture, const QString& path, const PageHeading& heading,
                    PageInk ink) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return savePicturePdf(picture, path, heading, picturePageLayout(), ink);
    if (suffix == u"svg")
        return writeWhole(path, [&](QSaveFile& file) {
            return writePictureSvg(picture, heading.text, file) &&
                   file.error() == QFileDevice::NoError;
        });
    if (suffix != u"png") {
        const QString known = QStringLiteral("выберите имя с расширением .png, .pdf или .svg.");
        return failure(path, suffix.isEmpty()
                                 ? QStringLiteral("у имени нет расширения; ") + known
                                 : QStringLiteral("тип «.%1» неизвестен; ").arg(suffix) + known);
    }
    return writeWhole(path, [&picture](QSaveFile& file) {
        QImageWriter writer(&file, "png");
        return writer.write(picture.screen);
    });
}

bool writePictureSvg(const PagePicture& picture, const QString& title, QIODevice& device) {
    const QImage& screen = picture.screen;
    if (screen.isNull())
        return false;
    // One unit of the drawing is one device pixel of the screen, and text is sized as the screen
    // sizes it: its logical dots per inch times the pixel ratio.
    const QRect pixels(QPoint(0, 0), screen.size());
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setTitle(title);
    generator.setSize(pixels.size());
    generator.setViewBox(pixels);
    generator.setResolution(int(std::lround(picture.screenDpi * screen.devicePixelRatio())));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    if (picture.paintVectors) {
        picture.paintVectors(painter, QRectF(pixels), 0, PageInk::Colour);
    } else {
        QImage image = screen;
        image.setDevicePixelRatio(1);
        painter.drawImage(QPoint(0, 0), image);
    }
    if (!painter.end())
        return false;
    // The generator gives the size in millimetres, which renderers turn into pixels at dots per
    // inch of their own choosing (Qt 90, librsvg 96): in pixels it is the screen's for all.
    static const QRegularExpression size(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    const QString pixelSize =
        QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(pixels.width()).arg(pixels.height());
    const QString text = QString::fromUtf8(svg).replace(size, pixelSize);
    return device.write(text.toUtf8()) == text.toUtf8().size();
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
