// Writing the picture to a file, whole or not at all: a PNG of its exact pixels, or its page as
// a PDF. Each returns an empty text when the file is written, else a Russian message for the user.
#pragma once

#include "window/picture/picturepage.h"

#include <QString>

class QIODevice;
class QPageLayout;
struct PageHeading;

// The type follows the path's extension: .png (the screen's pixels), .pdf (the page as
// picturePageLayout sets it, in that ink) or .svg (the picture alone, at the screen's size); any
// other extension is refused and nothing is written.
QString savePicture(const PagePicture& picture, const QString& path, const PageHeading& heading,
                    PageInk ink = PageInk::Colour);

// The picture's page as a PDF laid out as given, whatever the path's extension.
QString savePicturePdf(const PagePicture& picture, const QString& path, const PageHeading& heading,
                       const QPageLayout& layout, PageInk ink = PageInk::Colour);

// The picture alone as SVG, one unit to a device pixel of the screen: shapes and text where the
// page can draw them again, else the screen's pixels. False when nothing could be written.
bool writePictureSvg(const PagePicture& picture, const QString& title, QIODevice& device);
