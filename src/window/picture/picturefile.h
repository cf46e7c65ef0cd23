// Writing the picture to a file, whole or not at all: a PNG of its exact pixels, or its page as
// a PDF. Each returns an empty text when the file is written, else a Russian message for the user.
#pragma once

#include <QString>

class QImage;
class QPageLayout;
struct PageHeading;

// The type follows the path's extension: .png or .pdf (the PDF page as picturePageLayout sets it);
// any other extension is refused and nothing is written.
QString savePicture(const QImage& picture, const QString& path, const PageHeading& heading);

// The picture's page as a PDF laid out as given, whatever the path's extension.
QString savePicturePdf(const QImage& picture, const QString& path, const PageHeading& heading,
                       const QPageLayout& layout);
