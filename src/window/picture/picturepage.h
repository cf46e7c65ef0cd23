// The page that carries the picture out, one renderer for PDF files and printers: the window's
// title as a heading, the picture at the printable width with its proportions kept, drawn again as
// shapes and text (or on pixels at the page's resolution) where it can be, and the set-up line.
#pragma once

#include <functional>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QRectF;
class QWidget;

// Margins on every side of the page, the band the heading takes above the picture and the one the
// set-up line takes below it, in mm.
inline constexpr double PicturePageMarginMm = 20.0;
inline constexpr double PictureHeadingMm = 12.0;
inline constexpr double PictureSetUpMm = 16.0;
// The picture is drawn on the page at this resolution at least, and at the device's up to
// PicturePageMostDpi: finer would only make the file larger.
inline constexpr double PicturePageMinimumDpi = 300.0;
inline constexpr double PicturePageMostDpi = 600.0;

// Whether the page is printed in colour or in grey, where only lightness tells lines apart.
enum class PageInk { Colour, Grey };

// What a page carries of the plotting area, taken at one moment.
struct PagePicture {
    // Draws the picture again on an image of `size` pixels at `dpi`, points and lines `cell`
    // pixels across; a null image when it cannot.
    using Redraw = std::function<QImage(QSize size, double dpi, double cell, PageInk ink)>;

    // Implicit: a picture alone makes a page of its pixels.
    PagePicture(QImage picture = {})
        : screen(std::move(picture)) {}

    // The area's pixels with the layers that belong to the picture, as a copy carries them; their
    // size and device pixel ratio set the picture's proportions. What the page enlarges when it
    // cannot draw the picture again.
    QImage screen;
    // The same in grey, for a page printed in grey; when empty, `screen` in grey.
    std::function<QImage()> screenInGrey;
    Redraw redraw;
    // Paints the picture again as shapes and text over `target`, in the painter's units, a point
    // or a line at least `leastStroke` across; where it is set the page is drawn so, unless
    // `redraw` is set too (a layer that needs the pixels).
    using PaintVectors = std::function<void(QPainter& painter, const QRectF& target,
                                            double leastStroke, PageInk ink)>;
    PaintVectors paintVectors;
    // The logical dots per inch of the screen the picture was drawn on, which sizes its text.
    double screenDpi = 96;
    // The line under the picture; none when empty.
    QString setUp;
};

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
bool paintPicturePage(QPagedPaintDevice& device, const PagePicture& picture,
                      const PageHeading& heading, PageInk ink = PageInk::Colour, int copies = 1);
