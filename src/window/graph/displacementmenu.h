// The displacement as pic1's context menu offers it: «Перемещение…» asks for two moments of a
// velocity line and shades the area under it; «Убрать перемещение» takes the shading away.
#pragma once

#include "window/graph/displacementlayer.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QString>

class DisplacementDialog;
class PictureBox;
class PictureMenu;
class QAction;
class QWidget;
class VelocityLines;

class DisplacementMenu : public QObject {
    Q_OBJECT
public:
    // Runs the dialog to its end; true when it was accepted.
    using DialogRunner = std::function<bool(DisplacementDialog& dialog)>;

    // Lives as long as window, which must hold area, lines and menu.
    DisplacementMenu(PictureBox& area, const VelocityLines& lines, PictureMenu& menu,
                     QWidget& window);
    ~DisplacementMenu() override;

    QAction& askAction() const { return *m_ask; }
    QAction& removeAction() const { return *m_remove; }
    const DisplacementLayer& layer() const { return m_layer; }

    // Opens the dialog for the line nearest world point `at` (the mouse pointer's, or a keyboard
    // crosshair's) at its t, with «до» at that t as the read-out gives it; with nothing, for the
    // line drawn last, with «до» at its tMax. A point over no line is taken as nothing.
    void ask(std::optional<QPointF> at);
    // Shades the displacement of a line on record between two of its moments, in place of any
    // shading before.
    void show(const VelocityLineValues& line, TimeInterval interval);
    void remove();

    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

private:
    void menuOpening(std::optional<QPoint> pointer);
    // Follows the record: a line gone takes its shading along, and hiding or showing v0 and a
    // hides or shows the numbers.
    void linesChanged();
    void updateActions();
    void setShading(std::optional<DisplacementLayer::Shading> shading);

    PictureBox& m_area;
    QPointer<PictureBox> m_areaAlive; // the area may go before this object
    const VelocityLines& m_lines;
    QWidget& m_window;
    DisplacementLayer m_layer;
    QAction* m_ask;
    QAction* m_remove;
    // Where the mouse opened the menu last, in world units; nothing when the keyboard did.
    std::optional<QPointF> m_pointer;
    std::optional<QPointF> m_lastPointer; // while the pointer is over the area

    QString m_description; // what a screen reader is told of the area without a shading
    DialogRunner m_runDialog;
};
