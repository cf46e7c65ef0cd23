// «Убрать эту линию» in pic1's menu: the line nearest the pointer (the crosshair, from the
// keyboard) taken off the picture, as though it had never been drawn.
#pragma once

#include "plotting/operations.h"
#include "window/picture/drawingrecord.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QPoint>

class Crosshair;
class PictureBox;
class PictureMenu;
class QAction;
class VelocityLines;

// The record without every drawing of that line (the same values and world window) and every
// erasing of exactly it. What ran nested in one of them stays, where that drawing began.
DrawingRecord WithoutLine(const DrawingRecord& record, const VelocityLineValues& line);

class LineRemoval : public QObject {
    Q_OBJECT
public:
    using Remove = std::function<void(const VelocityLineValues& line)>;

    // Its item goes at the top of menu; `remove` takes the chosen line off. Lives as long as the
    // area, the lines, the crosshair and the menu, whose parent it shares.
    LineRemoval(PictureBox& area, const VelocityLines& lines, const Crosshair& crosshair,
                PictureMenu& menu, Remove remove);

    QAction& action() const { return *m_action; }
    // The line the item takes off now, as the menu was last opened.
    std::optional<VelocityLineValues> chosenLine() const;

private:
    void menuOpening(std::optional<QPoint> pointer);

    PictureBox& m_area;
    const VelocityLines& m_lines;
    const Crosshair& m_crosshair;
    Remove m_remove;
    QAction* m_action;
    // The device pixel the menu was opened at: the pointer's, or the crosshair's.
    std::optional<QPoint> m_place;
};
