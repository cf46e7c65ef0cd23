// DrawAxes: the t and v axes, a mark and a number at every label step, and their captions.
#include "plotting/countedloop.h"
#include "plotting/fieldinput.h"
#include "plotting/labeltext.h"
#include "plotting/operations.h"
#include "runtime/events.h"

#include <QString>

namespace {

constexpr double TCaptionFactor = 0.5;
const QString TCaption = QStringLiteral("t, с");
// Printed from a point on the v axis itself, so the leading spaces keep the letters clear of the
// line.
const QString VCaption = QStringLiteral("  v, м/с");
constexpr const Field& TMax = FieldOf(&FieldTexts::tMax);
constexpr const Field& TStep = FieldOf(&FieldTexts::tStep);
constexpr const Field& VMax = FieldOf(&FieldTexts::vMax);
constexpr const Field& VStep = FieldOf(&FieldTexts::vStep);

QString tooManyTLabels(std::uint64_t left) {
    return TooManyForFields(TMax, TStep, u"подписей", left);
}
QString tooManyVLabels(std::uint64_t left) {
    return TooManyForFields(VMax, VStep, u"подписей", left);
}

} // namespace

void DrawAxes(const FieldTexts& fields, Surface& pic1) {
    // All four fields are read before pic1 is touched, so a Failure here leaves the picture as it
    // was.
    const double tMax = ReadNumber(fields, TMax);
    const double tStep = ReadNumber(fields, TStep);
    const double vMax = ReadNumber(fields, VMax);
    const std::int16_t vStep = RoundToInt16(ReadNumber(fields, VStep), VStep);

    Scale(pic1, GraphWindow(tMax, vMax, fields.vMin));
    // One budget serves both axes: the v labels may use only what the t labels have left.
    PassBudget labels(MostLabels);

    pic1.Line(float(AxisMin), 0.0f, float(tMax), 0.0f, AxisColor);
    {
        const double end = tMax - RoundToInt16(tStep * TLabelsEndFactor, TStep);
        // Starting from a whole multiple of the step keeps the marks on multiples of it, whatever
        // AxisMin is.
        const double start = WholePart(Quotient(AxisMin, tStep, TStep)) * tStep;
        BoundedLoop(labels, start, end, tStep, tooManyTLabels, [&](double t) {
            // Print takes no position of its own: the text goes where PSet left off.
            pic1.PSet(float(t), 0.0f);
            pic1.Print(LabelText(t, tStep));
            DoEvents();
        });
    }
    // With tMax 20 and tStep 4 the caption starts at 20 - 2 = 18.
    pic1.PSet(float(tMax - RoundToInt16(tStep * TCaptionFactor, TStep)), 0.0f, AxisColor);
    pic1.Print(TCaption);

    pic1.Line(0.0f, float(fields.vMin), 0.0f, float(vMax), AxisColor);
    {
        // The last label stays a full step below the caption at vMax: with 20 and 5, at 15.
        const double end = vMax - vStep;
        const double start = WholePart(Quotient(fields.vMin, vStep, VStep)) * vStep;
        BoundedLoop(labels, start, end, vStep, tooManyVLabels, [&](double v) {
            pic1.PSet(0.0f, float(v));
            pic1.Print(LabelText(v, vStep));
            DoEvents();
        });
    }
    pic1.PSet(0.0f, float(vMax), AxisColor);
    pic1.Print(VCaption);
}
