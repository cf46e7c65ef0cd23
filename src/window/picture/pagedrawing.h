// What a page takes of the plotting area at one moment: its pixels, the record of its drawings to
// draw them again at the page's resolution, and the set-up line.
#pragma once

#include "window/picture/picturepage.h"

struct DrawingRecord;
class PictureBox;
class VelocityLines;

// The record is copied now; the layers are painted when the page is, and `area` must still be
// there then. While a drawing runs, the page has the area's pixels.
PagePicture TakePagePicture(const PictureBox& area, const DrawingRecord& record,
                            const VelocityLines& lines);
