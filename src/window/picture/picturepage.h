// The page that carries the picture out, one renderer for PDF files and printers: the window's
// title as a heading, and below it the picture at the printable width with its pixels kept square.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>

class QImage;
class QPagedPaintDevice;
class QWidget;

// Margins on every side of the page and the band the heading takes above the picture, in mm.
inline constexpr double PicturePageMarginMm = 20.0;
inline constexpr double PictureHeadingMm = 12.0;
// The embedded picture has at least this resolution on the page, so that a viewer or a printer
// that smooths images blurs only the edges of each enlarged pixel, never a single point away.
inline constexpr double PicturePageMinimumDpi = 300.0;

// What stands above the picture, in black for paper.
struct PageHeading {
    QString text;
    QFont font;
};
// The window's title in the font of the window's own heading.
PageHeading pageHeadingOf(const QWidget& window);

// A4 portrait with PicturePageMarginMm on every side.
QPageLayout picturePageLayout();

// Paints the page copies times, each on a page of its own, within the device's margins; the
// picture keeps its proportions and shrinks to fit a page too short for it. False when the device
// cannot be painted on.
bool paintPicturePage(QPagedPaintDevice& device, const QImage& picture, const PageHeading& heading,
                      int copies = 1);
