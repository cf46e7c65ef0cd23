#include "window/graph/readout/readout.h"

#include "plotting/operations.h"
#include "runtime/picturebox.h"
#include "window/graph/velocitylines.h"

#include <algorithm>
#include <QPainter>

ReadOut::ReadOut(PictureBox& area, const VelocityLines& lines, QWidget* parent)
    : QLabel(parent)
    , m_area(area)
    , m_lines(&lines) {
    // Left unnamed: the names belong to the controls of the stored layout. In the blue of the
    // area's numbers, which it reads.
    setFont(area.font());
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, LabelColor.toQColor());
    setPalette(colors);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    // Its name is the text shown, which QLabel announces on every change; this says what it is.
    setAccessibleDescription(
        QStringLiteral("Значения t и v на графике под указателем мыши или под перекрестьем, "
                       "которое двигают клавишами со стрелками"));
    connect(&area, &PictureBox::pointerAt, this, [this](QPointF world) {
        // The world point of a pixel's centre maps back onto that pixel.
        const WorldMapping& mapping = m_area.mapping();
        m_pointer = QPoint(WorldMapping::nearestPixel(mapping.pixelX(world.x())),
                           WorldMapping::nearestPixel(mapping.pixelY(world.y())));
        m_keyboardLast = false;
        refresh();
    });
    connect(&area, &PictureBox::pointerNowhere, this, [this] {
        m_pointer.reset();
        refresh();
    });
    // Hiding v0 and a takes the line's value away at once, and a line drawn under the pointer
    // shows it without a move.
    connect(&lines, &VelocityLines::changed, this, &ReadOut::refresh);
}

void ReadOut::showKeyboardPlace(std::optional<QPoint> pixel) {
    m_keyboard = pixel;
    m_keyboardLast = pixel.has_value();
    refresh();
}

void ReadOut::refresh() {
    const std::optional<QPoint> place = m_keyboardLast && m_keyboard ? m_keyboard
                                        : m_pointer                  ? m_pointer
                                                                     : m_keyboard;
    if (!place || !m_area.isReadable()) {
        showText({});
        return;
    }
    Reading reading = readingAt(m_area.mapping(), *place);
    if (m_lines)
        if (const std::optional<LineNearPlace> line = lineNear(
                *m_lines, *place, m_area.areaSize(), LineReach * m_area.devicePixelRatioF())) {
            reading.onLine = line->v;
            reading.onConcealedLine = !line->v;
            reading.onLineNumber = line->number;
        }
    showText(readOutParts(reading));
}

void ReadOut::showText(const ReadOutParts& parts) {
    const QString text = parts.t.isEmpty() ? QString() : parts.joined();
    // The places of the parts can move with a new world window while the text stays.
    m_parts = parts;
    QWidget::update();
    if (text == this->text())
        return;
    setText(text);
    emit textChanged(text);
}

// Each part starts where the widest text of the part before it ends, over the whole world window:
// the numbers at the window's two ends have the most digits and signs any place there can have.
std::array<int, 3> ReadOut::partPlaces() const {
    const QFontMetrics metrics = fontMetrics();
    const int gap = metrics.horizontalAdvance(ReadOutParts::Gap.toString());
    int tWidth = 0;
    int vWidth = 0;
    if (m_area.isReadable()) {
        const WorldMapping& mapping = m_area.mapping();
        const QSize area = m_area.areaSize();
        for (const QPoint corner : {QPoint(0, 0), QPoint(area.width() - 1, area.height() - 1)}) {
            const ReadOutParts ends = readOutParts(readingAt(mapping, corner));
            tWidth = std::max(tWidth, metrics.horizontalAdvance(ends.t));
            vWidth = std::max(vWidth, metrics.horizontalAdvance(ends.v));
        }
    }
    // A reading the window's ends did not foresee (beyond the doubles' digits) pushes on instead.
    tWidth = std::max(tWidth, metrics.horizontalAdvance(m_parts.t));
    vWidth = std::max(vWidth, metrics.horizontalAdvance(m_parts.v));
    return {0, tWidth + gap, tWidth + gap + vWidth + gap};
}

void ReadOut::paintEvent(QPaintEvent*) {
    if (m_parts.t.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const std::array<int, 3> places = partPlaces();
    const QString texts[] = {m_parts.t, m_parts.v, m_parts.onLine};
    for (std::size_t i = 0; i < places.size(); ++i)
        painter.drawText(QRect(places[i], 0, width() - places[i], height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texts[i]);
}
