#include "window/graph/velocitylines.h"

#include "runtime/events.h"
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

} // namespace

void VelocityLines::plot(const FieldTexts& fields, Surface& pic1) {
    const std::optional<VelocityLineValues> line = readLine(fields);
    if (!line) {
        PlotVelocity(fields, pic1);
        return;
    }
    const bool wasOnRecord = contains(*line);
    drawn(*line);
    try {
        PlotVelocity(fields, pic1);
    } catch (const Failure&) {
        // Refused before its first point: nothing of it is on the picture.
        if (!wasOnRecord)
            erased(*line);
        throw;
    } catch (const DrawingStopped&) {
        drawn(*line);
        throw;
    }
    drawn(*line);
}

void VelocityLines::erase(const FieldTexts& fields, Surface& pic1) {
    const std::optional<VelocityLineValues> line = readLine(fields);
    EraseVelocity(fields, pic1);
    if (line)
        erased(*line);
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

void VelocityLines::drawn(const VelocityLineValues& values) {
    bool hidden = m_initialValuesHidden;
    const auto same = std::find_if(m_lines.begin(), m_lines.end(),
                                   [&](const VelocityLine& line) { return line.values == values; });
    if (same != m_lines.end()) {
        // Drawn hidden once is enough to keep it a quiz.
        hidden = hidden || same->hidden;
        if (same + 1 == m_lines.end() && same->hidden == hidden)
            return;
        m_lines.erase(same);
    }
    m_lines.push_back({values, hidden});
    emit changed();
}

void VelocityLines::erased(const VelocityLineValues& values) {
    const auto gone = std::remove_if(m_lines.begin(), m_lines.end(), [&](const VelocityLine& line) {
        return line.values == values;
    });
    if (gone == m_lines.end())
        return;
    m_lines.erase(gone, m_lines.end());
    emit changed();
}

void VelocityLines::cleared() {
    if (m_lines.empty())
        return;
    m_lines.clear();
    emit changed();
}

void VelocityLines::setInitialValuesHidden(bool hidden) {
    if (hidden == m_initialValuesHidden)
        return;
    m_initialValuesHidden = hidden;
    if (!hidden)
        for (VelocityLine& line : m_lines)
            line.hidden = false;
    emit changed();
}
