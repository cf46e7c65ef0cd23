/*
 * Composes the set-up text as sentences joined by spaces: the axes as last recorded, then the
 * motion lines, then the date. A part with nothing to tell is left out, but the date is always
 * there.
 */
#include "window/picture/setupline.h"

#include "plotting/fieldinput.h"
#include "plotting/labeltext.h"
#include "runtime/failure.h"
#include "window/graph/velocitylines.h"
#include "window/picture/drawingrecord.h"

#include <QLocale>
#include <QStringList>

namespace {

// A value as a person writes it, with its own decimals.
QString number(double value) {
    return LabelText(value, value);
}

// The value a drawing read, or «?» where the text was beyond what it could read.
template <typename Read> QString readText(Read read) {
    // Each value is read in its own try, so one unreadable field becomes «?» while the others
    // still show their numbers.
    try {
        return number(read());
    } catch (const Failure&) {
        return QStringLiteral("?");
    }
}

} // namespace

QString SetUpLine(const DrawingRecord& record, const VelocityLines& lines, QDate date) {
    QStringList parts;
    if (const std::optional<FieldTexts> axes = record.last(PictureEventKind::Axes)) {
        const auto read = [&](const Field& field) {
            return readText([&] { return ReadNumber(*axes, field); });
        };
        const QString tMax = read(FieldOf(&FieldTexts::tMax));
        const QString tStep = read(FieldOf(&FieldTexts::tStep));
        const QString vMax = read(FieldOf(&FieldTexts::vMax));
        const Field& vStepField = FieldOf(&FieldTexts::vStep);
        // The rounding runs inside the guarded read, so a Failure from it also ends as «?» instead
        // of escaping.
        const QString vStep = readText(
            [&] { return double(RoundToInt16(ReadNumber(*axes, vStepField), vStepField)); });
        parts << QStringLiteral("Ось t: до %1 с, подписи через %2 с.").arg(tMax, tStep);
        // The lower bound is named only when it differs from AxisMin.
        if (axes->vMin == AxisMin)
            parts << QStringLiteral("Ось v: до %1 м/с, подписи через %2 м/с.").arg(vMax, vStep);
        else
            parts << QStringLiteral("Ось v: от %1 до %2 м/с, подписи через %3 м/с.")
                         .arg(writtenNumber(axes->vMin), vMax, vStep);
    }
    const std::vector<VelocityLine>& drawn = lines.lines();
    // A single line is written without a number, and its values are withheld when it is concealed;
    // two or more go through NumberedLineName, joined by semicolons with one full stop at the end.
    if (drawn.size() == 1) {
        const VelocityLine& line = drawn.front();
        if (lines.isConcealed(line))
            parts << QStringLiteral("v0 = ?, a = ?.");
        else
            parts << QStringLiteral("v0 = %1 м/с, a = %2 м/с².")
                         .arg(number(line.values.v0), number(line.values.a));
    } else if (!drawn.empty()) {
        // Numbered as the picture numbers them.
        QStringList each;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            each << NumberedLineName(lines, i);
        parts << each.join(QStringLiteral("; ")) + u'.';
    }
    // The locale is fixed, so the month is in Russian whatever the system's language, as in «5
    // марта 2024 г.».
    parts << QLocale(QLocale::Russian, QLocale::Russia).toString(date, u"d MMMM yyyy") +
                 QStringLiteral(" г.");
    return parts.join(u' ');
}
