// The displacement as pic1's context menu offers it: «Перемещение…» asks for two moments of a
// velocity line and shades the area under it; «Убрать перемещение» takes the shading away.
#pragma once

#include "window/graph/displacement/displacement.h"
#include "window/graph/displacement/displacementlayer.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QPointF>
#include <QString>

class Crosshair;
class DisplacementDialog;
class PictureBox;
class PictureMenu;
class QAction;
class QWidget;
struct VelocityLine;
class VelocityLines;

class DisplacementMenu : public QObject {
    Q_OBJECT
public:
    // Runs the dialog to its end; true when it was accepted.
    using DialogRunner = std::function<bool(DisplacementDialog& dialog)>;

    // Lives as long as window, which must hold area, lines, crosshair and menu.
    DisplacementMenu(PictureBox& area, const VelocityLines& lines, const Crosshair& crosshair,
                     PictureMenu& menu, QWidget& window);
    ~DisplacementMenu() override;

    QAction& askAction() const { return *m_ask; }
    QAction& removeAction() const { return *m_remove; }
    const DisplacementLayer& layer() const { return m_layer; }

    // From the mouse: the dialog for the line nearest the pointer's world point (NearestLine),
    // with «до» at its t on that line as the read-out gives it; with no line in the area, as from
    // the keyboard without a crosshair.
    void askAtPointer(QPointF world);
    // From the keyboard: the same for the line nearest the crosshair (the device pixel it stands
    // on); without one, the dialog for the line drawn last with «до» at its tMax.
    void askFromKeyboard(std::optional<QPoint> crosshairPixel);
    // Shades the displacement of a line on record between two of its moments, in place of any
    // shading before.
    void show(const VelocityLineValues& line, TimeInterval interval);
    void remove();
    // The shading now, and putting one back (or none) as it was: not a command of the user's.
    std::optional<ShownDisplacement> shown() const;
    void setShown(const std::optional<ShownDisplacement>& shown);

    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    // What a screen reader is told of the area apart from the displacement, whose words follow.
    void setPictureDescription(const QString& description);

signals:
    // The user is about to shade a displacement or take it away.
    void commandStarting();
    // A shading came, went or changed.
    void shadingChanged();

private:
    void menuOpening(std::optional<QPoint> pointer);
    // The dialog for the line nearest a device pixel of the area; false when no line is there.
    bool askNear(QPoint pixel);
    void ask(const VelocityLine& line, const QString& to);
    // Follows the record: a line gone takes its shading along, and hiding or showing v0 and a
    // hides or shows the numbers.
    void linesChanged();
    void updateActions();
    void setShading(std::optional<DisplacementLayer::Shading> shading);
    void describeArea();

    PictureBox& m_area;
    QPointer<PictureBox> m_areaAlive; // the area may go before this object
    const VelocityLines& m_lines;
    const Crosshair& m_crosshair;
    QWidget& m_window;
    DisplacementLayer m_layer;
    QAction* m_ask;
    QAction* m_remove;
    // How the menu was opened last: with the mouse at this world point, or from the keyboard
    // with the crosshair on that device pixel.
    bool m_fromMouse = false;
    std::optional<QPointF> m_pointer;
    std::optional<QPoint> m_crosshairPixel;
    std::optional<QPointF> m_lastPointer; // while the pointer is over the area

    QString m_description; // what a screen reader is told of the area without a shading
    DialogRunner m_runDialog;
};
