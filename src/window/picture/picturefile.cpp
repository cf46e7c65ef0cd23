/*
 * Picks a format by the path's extension and hands a callback that produces the bytes to
 * writeWholeFile, whose reason for failing, if it gives one, is wrapped in a message naming the
 * file. PDF goes through the page painter with heading and ink. SVG is built in memory first,
 * because its size has to be rewritten before it reaches the device.
 */
#include "window/picture/picturefile.h"

#include "window/picture/picturepage.h"
#include "window/wholefile.h"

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

// Both texts go into one arg call, so a "%2" inside the path is kept as it is and not replaced by
// the reason.
QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось сохранить рисунок в файл «%1»: %2")
        .arg(nativePath(path), reason);
}

// An empty reason means success and is passed on bare; wrapping it would turn success into an
// error message.
QString writeWhole(const QString& path, const std::function<bool(QSaveFile&)>& write) {
    const QString reason = writeWholeFile(path, write);
    return reason.isEmpty() ? reason : failure(path, reason);
}

} // namespace

QString savePicture(const PagePicture& picture, const QString& path, const PageHeading& heading,
                    PageInk ink) {
    // Lower case lets "A.PDF" count as pdf; only what follows the last dot matters, so "a.b.png"
    // is png.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return savePicturePdf(picture, path, heading, picturePageLayout(), ink);
    if (suffix == u"svg")
        return writeWhole(path, [&](QSaveFile& file) {
            // The file's own error is checked too, as the return value only tells whether the
            // device accepted the bytes. The ink is not used here: SVG is always in colour.
            return writePictureSvg(picture, heading.text, file) &&
                   file.error() == QFileDevice::NoError;
        });
    // Refused before writeWhole is called, so a file already at that path is not touched.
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
    // At 96 dots per inch and a pixel ratio of 1.5 this is 144.
    generator.setResolution(int(std::lround(picture.screenDpi * screen.devicePixelRatio())));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    if (picture.paintVectors) {
        picture.paintVectors(painter, QRectF(pixels), 0, PageInk::Colour);
    } else {
        QImage image = screen;
        // With a ratio of 2 left on it, an image 800 pixels wide would cover only 400 units of the
        // view box.
        image.setDevicePixelRatio(1);
        painter.drawImage(QPoint(0, 0), image);
    }
    // The painter must end before the buffer is read, or the document would be incomplete.
    if (!painter.end())
        return false;
    // The generator gives the size in millimetres, which renderers turn into pixels at dots per
    // inch of their own choosing (Qt 90, librsvg 96): in pixels it is the screen's for all.
    static const QRegularExpression size(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    const QString pixelSize =
        QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(pixels.width()).arg(pixels.height());
    const QString text = QString::fromUtf8(svg).replace(size, pixelSize);
    // Compared in UTF-8 bytes, not characters, since a Cyrillic letter in the title takes two; a
    // short or failed write gives false.
    return device.write(text.toUtf8()) == text.toUtf8().size();
}

QString savePicturePdf(const PagePicture& picture, const QString& path, const PageHeading& heading,
                       const QPageLayout& layout, PageInk ink) {
    // The PDF writer lives inside the callback, so it is destroyed before writeWholeFile regains
    // control of the file it writes to.
    return writeWhole(path, [&](QSaveFile& file) {
        QPdfWriter pdf(&file);
        pdf.setTitle(heading.text);
        pdf.setCreator(QStringLiteral("velocity-graph"));
        // Set before painting begins, so that the first page already has this layout.
        pdf.setPageLayout(layout);
        return paintPicturePage(pdf, picture, heading, ink) && file.error() == QFileDevice::NoError;
    });
}
