/*
 * Shows one field with the present lower end and lets Ok close the dialog only once ReadLowerEnd
 * has turned the text into a number, which value() then gives to the caller.
 */
#include "window/graph/lowerend/lowerenddialog.h"

#include "plotting/labeltext.h"
#include "window/dialogfield.h"
#include "window/graph/lowerend/lowerend.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>

LowerEndDialog::LowerEndDialog(double current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Нижний край оси Ov"));
    auto* form = new QFormLayout(this);
    m_field = AddFieldWithUnit(*form, QStringLiteral("Ось v начинается с"), writtenNumber(current),
                               QStringLiteral("м/с"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    // Ok leads to the override below, which may refuse to close.
    connect(buttons, &QDialogButtonBox::accepted, this, &LowerEndDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LowerEndDialog::reject);
    m_field->setFocus();
    m_field->selectAll();
    // The default reporter, a modal message box, until setWarningReporter replaces it.
    m_reportWarning = [this](const QString& message) {
        QMessageBox::warning(this, windowTitle(), message);
    };
}

void LowerEndDialog::accept() {
    const std::variant<double, QString> read = ReadLowerEnd(m_field->text());
    if (const auto* refusal = std::get_if<QString>(&read)) {
        m_reportWarning(*refusal);
        m_field->setFocus();
        m_field->selectAll();
        return;
    }
    // Stored before the base accept ends the dialog, so the caller finds it there.
    m_value = std::get<double>(read);
    QDialog::accept();
}
