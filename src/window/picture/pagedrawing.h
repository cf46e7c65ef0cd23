// What a page takes of the plotting area at one moment: its pixels, its drawings again as shapes
// and text (or the record, to draw them on the page's pixels), and the set-up line.
#pragma once

#include "window/picture/picturepage.h"

struct DrawingRecord;
class PictureBox;
class VelocityLines;

// The record drawn again now as shapes and text, to be painted at any size, with the area's
// layers that paint as shapes over it; nothing when it draws more labels than a file should carry.
// `area` must still be there when it is painted.
PagePicture::PaintVectors PaintVectorsOf(const PictureBox& area, const DrawingRecord& record);

// Drawn again as shapes and text, unless a layer that paints by the picture's pixels
// belongs to it: the layers paint over the pixels of a page's rendering then. The record is copied
// now; the layers are painted when the page is, and `area` must still be there then. While a
// drawing runs, the page has the area's pixels.
PagePicture TakePagePicture(const PictureBox& area, const DrawingRecord& record,
                            const VelocityLines& lines);
