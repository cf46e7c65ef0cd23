/*
 * Replays a drawing record into the list of velocity lines it leaves on the picture, and names
 * those lines for display. Each replay starts from an empty list and keeps a stack of drawings
 * still open, because how a drawing ended counts after whatever ran nested in it. The result
 * replaces the stored list, with a signal, when the two differ. Whether a line's numbers may be
 * shown depends on its own flag together with one switch for all lines.
 */
#include "window/graph/velocitylines.h"

#include "plotting/labeltext.h"
#include "runtime/failure.h"

#include <algorithm>

namespace {

// Nothing when the fields cannot be read: the drawing then fails in the same way and says why.
std::optional<VelocityLineValues> readLine(const FieldTexts& fields) {
    try {
        return ReadVelocityLine(fields);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

using Lines = std::vector<VelocityLine>;

Lines::iterator find(Lines& lines, const VelocityLineValues& values) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const VelocityLine& line) { return line.values == values; });
}

// Drawn again, a line is the one drawn last; drawn hidden once is enough to keep it a quiz.
void drawn(Lines& lines, const VelocityLineValues& values, bool concealed) {
    const auto same = find(lines, values);
    if (same != lines.end()) {
        // The old flag must be read before the erase, which invalidates the iterator.
        concealed = concealed || same->hidden;
        lines.erase(same);
    }
    lines.push_back({values, concealed});
}

void erased(Lines& lines, const VelocityLineValues& values) {
    const auto same = find(lines, values);
    if (same != lines.end())
        lines.erase(same);
}

// Walks the record in the order things happened: a drawing's end comes after what ran nested in
// it, before what began after it.
Lines linesOf(const DrawingRecord& record) {
    Lines lines;
    struct Open {
        const PictureEvent* drawing;
        std::optional<VelocityLineValues> line;
        bool wasOnPicture;
    };
    std::vector<Open> open;
    const auto end = [&](const Open& ended) {
        if (!ended.line)
            return;
        const DrawingEnd how = ended.drawing->end;
        if (ended.drawing->kind == PictureEventKind::Erasing) {
            if (how == DrawingEnd::Whole)
                erased(lines, *ended.line);
        } else if (how == DrawingEnd::Whole || how == DrawingEnd::Stopped) {
            // Adds the line again, as a nested clear may have removed it. With line A, a clear
            // nested in A, then a top-level line B, A is added, cleared, put back when B closes
            // it, and the list ends as A, B.
            drawn(lines, *ended.line, ended.drawing->concealed);
        } else if (how == DrawingEnd::Failed && !ended.wasOnPicture) {
            // Takes back the entry made at the start, unless the line was there before this
            // drawing.
            erased(lines, *ended.line);
        }
    };
    for (const PictureEvent& event : record.events) {
        const PictureEvent* parent =
            event.parent >= 0 ? &record.events[std::size_t(event.parent)] : nullptr;
        // A top-level event has a null parent, which matches no entry, so the whole stack is
        // closed.
        while (!open.empty() && open.back().drawing != parent) {
            end(open.back());
            open.pop_back();
        }
        switch (event.kind) {
        case PictureEventKind::ClearPlot:
        case PictureEventKind::ClearAll:
            lines.clear();
            break;
        case PictureEventKind::VelocityLine:
        case PictureEventKind::Erasing: {
            const std::optional<VelocityLineValues> line = readLine(event.fields);
            // Must be looked up before drawn() adds the line, or it would be true for each
            // readable line.
            const bool wasOnPicture = line && find(lines, *line) != lines.end();
            if (line && event.kind == PictureEventKind::VelocityLine)
                drawn(lines, *line, event.concealed);
            open.push_back({&event, line, wasOnPicture});
            break;
        }
        // These change no line but go on the stack, so that an event nested in them finds its
        // parent there and does not close the outer drawings early.
        case PictureEventKind::Axes:
        case PictureEventKind::Grid:
            open.push_back({&event, std::nullopt, false});
            break;
        }
    }
    for (auto ended = open.rbegin(); ended != open.rend(); ++ended)
        end(*ended);
    return lines;
}

} // namespace

void VelocityLines::follow(const DrawingRecord& record) {
    Lines lines = linesOf(record);
    // Order and hidden flags count too, so redrawing an older line also signals.
    if (lines == m_lines)
        return;
    m_lines = std::move(lines);
    emit changed();
}

std::optional<VelocityLine> VelocityLines::last() const {
    if (m_lines.empty())
        return std::nullopt;
    return m_lines.back();
}

bool VelocityLines::contains(const VelocityLineValues& values) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const VelocityLine& line) { return line.values == values; });
}

void VelocityLines::setInitialValuesHidden(bool hidden) {
    if (hidden == m_initialValuesHidden)
        return;
    m_initialValuesHidden = hidden;
    // Hiding leaves the flags alone, since isConcealed() checks the switch as well.
    if (!hidden)
        for (VelocityLine& line : m_lines)
            line.hidden = false;
    emit changed();
}

QString NumberedLineName(const VelocityLines& lines, std::size_t index) {
    const VelocityLine& line = lines.lines().at(index);
    if (lines.isConcealed(line))
        return QStringLiteral("%1: v0 = ?, a = ?").arg(index + 1);
    return QStringLiteral("%1: v0 = %2 м/с, a = %3 м/с²")
        .arg(index + 1)
        .arg(writtenNumber(line.values.v0), writtenNumber(line.values.a));
}
