// A dialog's number field with its unit after it: the window's own kind of field, so that a
// screen reader reads its value as it reads the window's fields.
#pragma once

#include <QString>

class QFormLayout;
class QLineEdit;

// Adds the row «label [field] unit» to form and gives the field its text; a screen reader names it
// by its label with the unit the label leaves out.
QLineEdit* AddFieldWithUnit(QFormLayout& form, const QString& label, const QString& text,
                            const QString& unit);
