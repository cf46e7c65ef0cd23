// The set-up a pupil types first in most tests: axes to 10 labelled every 2, v0 = 2 and a = 0,5.
#pragma once

#include "plotting/fields.h"

#include <QString>

inline const FieldTexts TypicalFields{.tMax = QStringLiteral("10"),
                                      .tStep = QStringLiteral("2"),
                                      .vMax = QStringLiteral("10"),
                                      .vStep = QStringLiteral("2"),
                                      .v0 = QStringLiteral("2"),
                                      .a = QStringLiteral("0.5")};
