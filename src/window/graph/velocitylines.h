// The one record of the velocity lines on the picture, kept in step with drawing, erasing and
// clearing: what the read-out, the displacement and the printed page know of the lines.
#pragma once

#include "plotting/operations.h"

#include <optional>
#include <QObject>
#include <vector>

struct VelocityLine {
    VelocityLineValues values;
    // v0 and a were hidden when the line was drawn, and have not been shown since: its numbers
    // would give a quiz away.
    bool hidden = false;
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

    // PlotVelocity and EraseVelocity, with the record kept in step: a line is on record from the
    // start of its drawing, and again at its end, stopped or not, since what it drew after a
    // nested clear or erase is on the picture; a line leaves it once erased to its end.
    void plot(const FieldTexts& fields, Surface& pic1);
    void erase(const FieldTexts& fields, Surface& pic1);

    // A line's drawing has begun, or has ended (so that what it drew after a nested clear or erase
    // is on the picture again).
    void drawn(const VelocityLineValues& values);
    // An erasing with these values has painted the line's points back to the background.
    void erased(const VelocityLineValues& values);
    // The picture was cleared.
    void cleared();
    // «Скрыть» and «Показать»: showing v0 and a gives away every line drawn so far.
    void setInitialValuesHidden(bool hidden);

signals:
    // Any line came or went, or what may be shown of them changed.
    void changed();

private:
    std::vector<VelocityLine> m_lines;
    bool m_initialValuesHidden = false;
};
