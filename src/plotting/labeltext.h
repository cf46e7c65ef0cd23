// The text of a printed number: the counter as a person writes it, never its rounding residue.
#pragma once

#include <QString>

// A number as a person writes it, with a decimal comma and exactly that many decimals (fewer only
// beyond the 15 significant digits a double holds): no rounding residue, and -0 shows as 0.
QString DecimalText(double value, int decimals);

// A label as a person writes it, with a decimal comma: the counter is shown with as many
// decimals as the step has (to 15 significant digits), so the residue an accumulating counter
// carries never shows, and with at most 15 significant digits; an exponent only from 1e15 on, or
// below 1 for a step of more than 15 decimals (3e-20).
QString LabelText(double value, double step);

// At most six significant digits, a decimal comma, no rounding residue, "−" (U+2212) for minus,
// and no minus on zero: 12, 0,5, −2,25, 3,33333; a value that rounds to 10^15 or more, or lies
// below 10^-6, as 1,5·10²⁰ with a raised exponent; "?" for what is not finite.
QString writtenNumber(double value);
