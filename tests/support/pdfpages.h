// A saved PDF read back through poppler, as a printer or a viewer would show it: a page as pixels
// (pdftoppm) and its text (pdftotext). The test set-up installs poppler-utils.
#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QRectF>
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

// A word of the first page's text and its box in points, as pdftotext -bbox finds it.
struct PdfWord {
    QString text;
    QRectF box;
};

inline QList<PdfWord> pdfWords(const QString& pdf) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                  QStringLiteral("1"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">"
        "([^<]*)</word>"));
    QList<PdfWord> words;
    const QString page = QString::fromUtf8(reader.readAllStandardOutput());
    for (auto match = word.globalMatch(page); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        words.append({found.captured(5),
                      QRectF(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()),
                             QPointF(found.captured(3).toDouble(), found.captured(4).toDouble()))});
    }
    return words;
}
