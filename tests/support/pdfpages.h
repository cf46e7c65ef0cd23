// A saved PDF read back through poppler, as a printer or a viewer would show it: a page as pixels
// (pdftoppm) and its text (pdftotext). The test set-up installs poppler-utils.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// In CI poppler's absence is a failure; elsewhere the test is skipped.
#define REQUIRE_POPPLER()                                                                          \
    do {                                                                                           \
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||                \
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {               \
            if (qEnvironmentVariableIsSet("CI"))                                                   \
                QFAIL("pdftoppm and pdftotext (poppler-utils) are not installed");                 \
            QSKIP("pdftoppm and pdftotext (poppler-utils) are not installed");                     \
        }                                                                                          \
    } while (false)

// The first page at dpi, cropped to crop (in the rendering's pixels) unless it is null; written
// through scratchBase.png. A null image when poppler fails.
inline QImage renderPdfPage(const QString& pdf, const QString& scratchBase, int dpi,
                            QRect crop = QRect()) {
    QStringList arguments{QStringLiteral("-png"), QStringLiteral("-r"),
                          QString::number(dpi),   QStringLiteral("-f"),
                          QStringLiteral("1"),    QStringLiteral("-singlefile")};
    if (!crop.isNull())
        arguments << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y")
                  << QString::number(crop.y()) << QStringLiteral("-W")
                  << QString::number(crop.width()) << QStringLiteral("-H")
                  << QString::number(crop.height());
    QProcess renderer;
    renderer.start(QStringLiteral("pdftoppm"), arguments << pdf << scratchBase);
    if (!renderer.waitForFinished(60000) || renderer.exitCode() != 0)
        return {};
    return QImage(scratchBase + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The text of the whole document, lines wrapped on the page read as one.
inline QString pdfText(const QString& pdf) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}
