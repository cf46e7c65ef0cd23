// A saved SVG drawn back as pixels, as a document editor would show it: by librsvg
// (rsvg-convert, which the test set-up installs) or by Qt's own renderer.
#pragma once

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QSvgRenderer>

// The renderers a test takes as its rows: the name in each row is what renderSvg takes.
#define SVG_RENDERER_ROWS()                                                                        \
    do {                                                                                           \
        QTest::addColumn<QString>("renderer");                                                     \
        QTest::newRow("librsvg") << QStringLiteral("rsvg-convert");                                \
        QTest::newRow("Qt") << QStringLiteral("qt");                                               \
    } while (false)

// In CI rsvg-convert's absence is a failure; elsewhere the test is skipped. Qt needs nothing.
#define REQUIRE_SVG_RENDERER(renderer)                                                             \
    do {                                                                                           \
        if ((renderer) != QStringLiteral("qt") &&                                                  \
            QStandardPaths::findExecutable(renderer).isEmpty()) {                                  \
            if (qEnvironmentVariableIsSet("CI"))                                                   \
                QFAIL("rsvg-convert (librsvg2-bin) is not installed");                             \
            QSKIP("rsvg-convert (librsvg2-bin) is not installed");                                 \
        }                                                                                          \
    } while (false)

// The file on white at `size` by Qt, or at its own size by rsvg-convert through scratchPng. A null
// image when the file is not an SVG the renderer takes.
inline QImage renderSvg(const QString& renderer, const QString& svg, QSize size,
                        const QString& scratchPng) {
    if (renderer == QStringLiteral("qt")) {
        QSvgRenderer reader(svg);
        if (!reader.isValid())
            return {};
        QImage rendered(size, QImage::Format_RGB32);
        rendered.fill(Qt::white);
        QPainter painter(&rendered);
        reader.render(&painter);
        return rendered;
    }
    QProcess converter;
    converter.start(renderer, {QStringLiteral("-o"), scratchPng, svg});
    if (!converter.waitForFinished(60000) || converter.exitCode() != 0)
        return {};
    return QImage(scratchPng).convertToFormat(QImage::Format_RGB32);
}
