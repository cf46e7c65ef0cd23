#include "window/dialogfield.h"

#include "runtime/textbox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

// Not Qt's own line edit: it gives AT-SPI a wrong line at the caret («1» of «10»), and tells its
// caret before its focus, after which Orca announces the field without its value.
QLineEdit* AddFieldWithUnit(QFormLayout& form, const QString& label, const QString& text,
                            const QString& unit) {
    auto* field = new TextBox;
    field->setText(text);
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(new QLabel(unit));
    form.addRow(label, row);
    field->setAccessibleName(QStringLiteral("%1 (%2)").arg(label, unit));
    return field;
}
