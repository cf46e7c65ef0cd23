/*
 * Turns the window's drawing events into Russian sentences for a screen reader. One free function
 * words the end of a single drawing, another words everything the area shows at the moment.
 * DrawingSpeech connects them to the window: an ended drawing goes to its notification and then,
 * like a clear or a change in the lines, has the description built again and emitted through
 * described(). Nothing about the picture is stored here: axes and grid are read back from the
 * drawing record, the line count from the velocity lines.
 */
#include "window/graph/drawingspeech.h"

#include "plotting/fieldinput.h"
#include "plotting/labeltext.h"
#include "runtime/failure.h"
#include "window/form1.h"
#include "window/notification.h"

namespace {

const QString Heading = QStringLiteral("График скорости v, м/с, от времени t, с: ");

// The maxima as DrawAxes reads them; nothing when it could not read them and so drew nothing.
std::optional<std::pair<double, double>> axisMaxima(const FieldTexts& fields) {
    // Unreadable text makes ReadNumber throw a Failure, which becomes an empty result here, so
    // callers just leave the maxima unsaid.
    try {
        return std::pair{ReadNumber(fields, FieldOf(&FieldTexts::tMax)),
                         ReadNumber(fields, FieldOf(&FieldTexts::vMax))};
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// 1 линия, 2 линии, 5 линий, 21 линия, 12 линий.
QString linesText(std::size_t count) {
    // The last digit picks the form, except that 11 to 14 take the plural whatever it is. For 21,
    // last is 1 and lastTwo 21, giving «красная линия»; for 111, lastTwo is 11, giving «красных
    // линий»; 22 gives «красные линии», but 112 «красных линий».
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    const char16_t* words = u"красных линий";
    if (last == 1 && lastTwo != 11)
        words = u"красная линия";
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        words = u"красные линии";
    return QStringLiteral("%1 %2 v = v0 + a·t").arg(count).arg(QStringView(words));
}

// The texts of the last drawing of that kind whose drawing still shows: not one a failure cut
// short (the axes then drew no more than their first line), nor one a clear came after.
std::optional<FieldTexts> lastDrawn(const DrawingRecord& record, PictureEventKind kind) {
    // Newest first, so the first match is the latest. A failed drawing is passed over and the
    // search goes on to an older one of the same kind; one ended in any other way counts.
    for (auto event = record.events.rbegin(); event != record.events.rend(); ++event) {
        if (!isDrawing(event->kind))
            return std::nullopt;
        if (event->kind == kind && event->end != DrawingEnd::Failed)
            return event->fields;
    }
    return std::nullopt;
}

} // namespace

QString drawingEndText(PictureEventKind kind, const FieldTexts& fields, bool whole,
                       bool concealed) {
    switch (kind) {
    case PictureEventKind::Axes:
        if (!whole)
            return QStringLiteral("Построение осей остановлено");
        // The fields are read anew from their texts; if they give no maxima, the shorter sentence
        // below is told.
        if (const auto maxima = axisMaxima(fields))
            return QStringLiteral("Оси построены: t до %1 с, v до %2 м/с")
                .arg(writtenNumber(maxima->first), writtenNumber(maxima->second));
        return QStringLiteral("Оси построены");
    case PictureEventKind::Grid:
        return whole ? QStringLiteral("Сетка построена")
                     : QStringLiteral("Построение сетки остановлено");
    case PictureEventKind::VelocityLine: {
        if (!whole)
            return QStringLiteral("Построение графика скорости остановлено");
        const VelocityLineValues line = ReadVelocityLine(fields);
        if (concealed)
            return QStringLiteral("График скорости построен до t = %1 с")
                .arg(writtenNumber(line.tMax));
        return QStringLiteral("График скорости построен: v0 = %1 м/с, a = %2 м/с², до t = %3 с")
            .arg(writtenNumber(line.v0), writtenNumber(line.a), writtenNumber(line.tMax));
    }
    case PictureEventKind::Erasing:
        return whole ? QStringLiteral("График скорости стёрт")
                     : QStringLiteral("Стирание графика скорости остановлено");
    // Clears have no sentence of their own and leave the switch for the empty string. Naming them
    // instead of writing a default lets a compiler that checks enum switches point out a kind
    // added later.
    case PictureEventKind::ClearPlot:
    case PictureEventKind::ClearAll:
        break;
    }
    return {};
}

QString pictureDescription(const PictureContents& contents) {
    QStringList drawn;
    if (contents.axes) {
        // Axes without readable maxima are left out altogether, not named without numbers.
        if (const auto maxima = axisMaxima(*contents.axes))
            drawn << QStringLiteral("оси t до %1 с и v до %2 м/с с подписями делений")
                         .arg(writtenNumber(maxima->first), writtenNumber(maxima->second));
    }
    if (contents.grid)
        drawn << QStringLiteral("сетка");
    if (contents.lines > 0)
        drawn << linesText(contents.lines);
    if (drawn.isEmpty())
        return Heading + QStringLiteral("пока ничего не построено.");
    return Heading + drawn.join(QStringLiteral(", ")) + QLatin1Char('.');
}

DrawingSpeech::DrawingSpeech(Form1& window)
    : QObject(&window)
    , m_window(window)
    , m_notification(new Notification(&window)) {
    connect(&window, &Form1::drawingEnded, this, &DrawingSpeech::drawingEnded);
    connect(&window, &Form1::pictureCleared, this, &DrawingSpeech::describe);
    // The number of lines is part of the description, so a change in their record makes it stale
    // even when no drawing has ended.
    connect(&window.velocityLines(), &VelocityLines::changed, this, &DrawingSpeech::describe);
}

void DrawingSpeech::describe() {
    const DrawingRecord& record = m_window.drawingRecord();
    emit described(pictureDescription({lastDrawn(record, PictureEventKind::Axes),
                                       lastDrawn(record, PictureEventKind::Grid).has_value(),
                                       m_window.velocityLines().lines().size()}));
}

// A line drawn while v0 and a were hidden stays concealed until they are shown, as the read-out
// keeps it.
void DrawingSpeech::drawingEnded(PictureEventKind kind, const FieldTexts& fields, bool whole) {
    const VelocityLines& lines = m_window.velocityLines();
    // Starts from the present setting; the loop can only turn it to true, never back.
    bool concealed = lines.initialValuesHidden();
    if (kind == PictureEventKind::VelocityLine && whole) {
        // The signal brings only the texts, so the line is looked up in the record by its values.
        // When several lines share these values, one concealed among them is enough to keep v0 and
        // a unsaid.
        const VelocityLineValues drawn = ReadVelocityLine(fields);
        for (const VelocityLine& line : lines.lines())
            concealed = concealed || (line.values == drawn && lines.isConcealed(line));
    }
    m_notification->tell(drawingEndText(kind, fields, whole, concealed));
    describe();
}
