// The velocity lines on the picture, as the record of drawings tells them: what the read-out, the
// displacement and the printed page know of the lines.
#pragma once

#include "plotting/operations.h"
#include "window/picture/drawingrecord.h"

#include <optional>
#include <QObject>
#include <vector>

struct VelocityLine {
    VelocityLineValues values;
    // v0 and a were hidden when the line was drawn, and have not been shown since: its numbers
    // would give a quiz away.
    bool hidden = false;
    friend bool operator==(const VelocityLine&, const VelocityLine&) = default;
};

class VelocityLines : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Oldest first; a line drawn again with the same values is one line, drawn last.
    const std::vector<VelocityLine>& lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.empty(); }
    std::optional<VelocityLine> last() const;
    bool contains(const VelocityLineValues& values) const;

    // Whether v0 and a are hidden in the fields now.
    bool initialValuesHidden() const { return m_initialValuesHidden; }
    // Whether a line's v0 and a must not be given away: hidden now, or drawn hidden and not shown
    // since.
    bool isConcealed(const VelocityLine& line) const {
        return m_initialValuesHidden || line.hidden;
    }

    // The lines the record leaves on the picture: a line is there from the start of its drawing,
    // and again at its end, stopped or not, since what it drew after a nested clear or erase is on
    // the picture; it leaves once erased to its end, or cleared, or when its drawing was refused
    // before its first point.
    void follow(const DrawingRecord& record);
    // «Скрыть» and «Показать»: showing v0 and a gives away every line drawn so far.
    void setInitialValuesHidden(bool hidden);

signals:
    // Any line came or went, or what may be shown of them changed.
    void changed();

private:
    std::vector<VelocityLine> m_lines;
    bool m_initialValuesHidden = false;
};

// A line as the page and the displacement dialog name it among two or more: «2: v0 = 8 м/с,
// a = −1 м/с²» by its number in the record's order, «2: v0 = ?, a = ?» while it is concealed.
QString NumberedLineName(const VelocityLines& lines, std::size_t index);
