#include "window/graph/displacement/displacementmenu.h"

#include "plotting/labeltext.h"
#include "runtime/picturebox.h"
#include "window/graph/crosshair.h"
#include "window/graph/displacement/displacementdialog.h"
#include "window/graph/nearestline.h"
#include "window/graph/readout/readouttext.h"
#include "window/graph/velocitylines.h"
#include "window/picture/picturemenu.h"

#include <QAction>

namespace {

const QString NoLineYet = QStringLiteral("Сначала постройте график скорости");
const QString LeavesThePicture = QStringLiteral("линия выходит за край графика");

} // namespace

DisplacementMenu::DisplacementMenu(PictureBox& area, const VelocityLines& lines,
                                   const Crosshair& crosshair, PictureMenu& menu, QWidget& window)
    : QObject(&window)
    , m_area(area)
    , m_areaAlive(&area)
    , m_lines(lines)
    , m_crosshair(crosshair)
    , m_window(window)
    , m_layer(area, lines)
    , m_ask(new QAction(QStringLiteral("Перемещение…"), this))
    , m_remove(new QAction(QStringLiteral("Убрать перемещение"), this))
    , m_description(area.accessibleDescription()) {
    menu.addSection({m_ask, m_remove});
    area.addLayer(m_layer);
    connect(&menu, &PictureMenu::opening, this, &DisplacementMenu::menuOpening);
    connect(&area, &PictureBox::pointerAt, this,
            [this](QPointF world, QSizeF) { m_lastPointer = world; });
    connect(&area, &PictureBox::pointerNowhere, this, [this] { m_lastPointer.reset(); });
    connect(m_ask, &QAction::triggered, this, [this] {
        if (m_fromMouse && m_pointer)
            askAtPointer(*m_pointer);
        else
            askFromKeyboard(m_fromMouse ? std::nullopt : m_crosshairPixel);
    });
    connect(m_remove, &QAction::triggered, this, [this] {
        emit commandStarting();
        remove();
    });
    connect(&lines, &VelocityLines::changed, this, &DisplacementMenu::linesChanged);
    m_runDialog = [](DisplacementDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    updateActions();
}

DisplacementMenu::~DisplacementMenu() {
    if (m_areaAlive)
        m_areaAlive->removeLayer(m_layer);
}

// The pointer's place as the area last reported it, in the read-out's very numbers: the menu's
// own position is rounded to whole logical pixels. The crosshair is taken before the menu takes
// the focus from the area.
void DisplacementMenu::menuOpening(std::optional<QPoint> pointer) {
    m_fromMouse = pointer.has_value();
    m_pointer = pointer ? m_lastPointer : std::nullopt;
    m_crosshairPixel = pointer ? std::nullopt : m_crosshair.pixel();
    updateActions();
}

void DisplacementMenu::askAtPointer(QPointF world) {
    const WorldMapping& mapping = m_area.mapping();
    if (const auto pixel = mapping.pixelOf(world.x(), world.y(), m_area.areaSize()))
        if (askNear(*pixel))
            return;
    askFromKeyboard(std::nullopt);
}

void DisplacementMenu::askFromKeyboard(std::optional<QPoint> crosshairPixel) {
    if (crosshairPixel && m_area.isReadable() && askNear(*crosshairPixel))
        return;
    const std::optional<VelocityLine> line = m_lines.last();
    if (!line)
        return;
    ask(*line, writtenNumber(line->values.tMax));
}

// «до» at the place's t as the read-out gives it on the line (the roundest t in the pixel, by the
// line's own window) where that lies after 0 on the line, else at the line's tMax: at t = 0, where
// the crosshair starts, it says nothing of where the interval ends.
bool DisplacementMenu::askNear(QPoint pixel) {
    const std::optional<NearLine> nearest =
        NearestLine(m_lines.lines(), QPointF(pixel), m_area.areaSize());
    if (!nearest)
        return false;
    const VelocityLine line = m_lines.lines()[nearest->index];
    const Reading reading = readingAt(LineMapping(line.values, m_area.areaSize()), pixel);
    ask(line, reading.t > 0 && reading.t <= line.values.tMax
                  ? DecimalText(reading.t, reading.tDecimals)
                  : writtenNumber(line.values.tMax));
    return true;
}

void DisplacementMenu::ask(const VelocityLine& line, const QString& to) {
    DisplacementDialog dialog(line.values.tMax, to, &m_window);
    // The lines as they are now: the record may change while the dialog is open.
    std::vector<VelocityLineValues> offered;
    QList<DisplacementDialog::LineChoice> choices;
    int current = 0;
    for (std::size_t i = 0; i < m_lines.lines().size(); ++i) {
        const VelocityLineValues& values = m_lines.lines()[i].values;
        if (values == line.values)
            current = int(i);
        offered.push_back(values);
        choices.push_back({NumberedLineName(m_lines, i), values.tMax});
    }
    dialog.offerLines(choices, current);
    if (!m_runDialog(dialog) || !dialog.interval())
        return;
    const int chosen = dialog.chosenLine();
    const VelocityLineValues taken = chosen >= 0 ? offered[std::size_t(chosen)] : line.values;
    // A drawing may have cleared or erased the line while the dialog was open.
    if (m_lines.contains(taken)) {
        emit commandStarting();
        show(taken, *dialog.interval());
    }
}

void DisplacementMenu::show(const VelocityLineValues& line, TimeInterval interval) {
    setShading(DisplacementLayer::Shading{line, interval, {}});
    linesChanged();
}

void DisplacementMenu::remove() {
    setShading(std::nullopt);
}

std::optional<ShownDisplacement> DisplacementMenu::shown() const {
    if (const std::optional<DisplacementLayer::Shading>& shading = m_layer.shading())
        return ShownDisplacement{shading->line, shading->interval};
    return std::nullopt;
}

void DisplacementMenu::setShown(const std::optional<ShownDisplacement>& shown) {
    if (shown == this->shown())
        return;
    if (shown)
        show(shown->line, shown->interval);
    else
        remove();
}

void DisplacementMenu::linesChanged() {
    updateActions();
    const std::optional<DisplacementLayer::Shading>& shading = m_layer.shading();
    if (!shading)
        return;
    const auto& lines = m_lines.lines();
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const VelocityLine& each) {
        return each.values == shading->line;
    });
    if (line == lines.end()) {
        remove();
        return;
    }
    QStringList text =
        displacementText(line->values, shading->interval, m_lines.isConcealed(*line));
    // Its numbers count what the picture cuts off, so the tint alone would contradict them; a
    // quiz's «?» contradicts nothing, and halving the interval would find where the line leaves.
    const std::optional<VisibleSpan> shown = VisiblePart(line->values, m_area.areaSize());
    if (!m_lines.isConcealed(*line) &&
        (!shown || shown->from > shading->interval.from || shown->to < shading->interval.to))
        text << LeavesThePicture;
    if (text != shading->text)
        setShading(DisplacementLayer::Shading{line->values, shading->interval, text});
}

void DisplacementMenu::updateActions() {
    const bool anyLine = !m_lines.isEmpty();
    m_ask->setEnabled(anyLine);
    m_ask->setToolTip(anyLine ? QString() : NoLineYet);
    m_remove->setEnabled(m_layer.shading().has_value());
}

void DisplacementMenu::setPictureDescription(const QString& description) {
    m_description = description;
    describeArea();
}

// The same words as the picture, «?» included: a screen reader gives away no more.
void DisplacementMenu::describeArea() {
    const std::optional<DisplacementLayer::Shading>& now = m_layer.shading();
    m_area.setAccessibleDescription(now ? m_description + QLatin1Char(' ') + now->text.join(u' ')
                                        : m_description);
}

void DisplacementMenu::setShading(std::optional<DisplacementLayer::Shading> shading) {
    m_layer.setShading(std::move(shading));
    emit shadingChanged();
    describeArea();
    m_area.layerChanged();
    updateActions();
}
