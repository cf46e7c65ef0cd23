// The line under the graph on a page: how the axes were set up and which line was drawn, then the
// date, so that a printed worksheet says what it shows.
#pragma once

#include <QDate>
#include <QString>

struct DrawingRecord;
class VelocityLines;

// «Ось t: до 10 с, подписи через 2 с. Ось v: до 10 м/с, подписи через 2 м/с. v0 = 2 м/с,
// a = 0,5 м/с².» and the date: the axes as the last drawing of them read the fields («Ось v: от −10
// до 10 м/с, …» from a lower end other than -1), v0 and a of the line on the picture («?» while
// they must not be given away), or of each line by its number («1: v0 = 2 м/с, a = 0,5 м/с²;
// 2: v0 = ?, a = ?.»). A part with nothing drawn for it is left out.
QString SetUpLine(const DrawingRecord& record, const VelocityLines& lines, QDate date);
