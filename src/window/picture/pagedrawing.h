// What a page takes of the plotting area at one moment: its pixels, the record of its drawings to
// draw them again at the page's resolution, and the set-up line.
#pragma once

#include "window/picture/picturepage.h"

class DrawingRecord;
class PictureBox;
class VelocityLines;

// The drawings are copied now; the layers are painted when the page is, and `area` must still be
// there then. A record that cannot make the picture again leaves the page the area's pixels.
PagePicture TakePagePicture(const PictureBox& area, const DrawingRecord& record,
                            const VelocityLines& lines);
