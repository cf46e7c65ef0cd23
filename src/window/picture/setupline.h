// The line under the graph on a page: how the axes were set up and which line was drawn, then the
// date, so that a printed worksheet says what it shows.
#pragma once

#include <QDate>
#include <QString>

struct DrawingRecord;
class VelocityLines;

// «Ось t: до 10 с, подписи через 2 с. Ось v: до 10 м/с, подписи через 2 м/с. v0 = 2 м/с,
// a = 0,5 м/с².» and the date: the axes as the last drawing of them read the fields, v0 and a of
// the last line on the picture («?» while they must not be given away). A part with nothing drawn
// for it is left out.
QString SetUpLine(const DrawingRecord& record, const VelocityLines& lines, QDate date);
