// The small dialog that asks where the v axis starts: one field in м/с, refused until it holds a
// lower end the graph can take.
#pragma once

#include <functional>
#include <optional>
#include <QDialog>

class QLineEdit;

class LowerEndDialog : public QDialog {
    Q_OBJECT
public:
    // Tells the user why the value typed was refused; the dialog stays open.
    using WarningReporter = std::function<void(const QString& message)>;

    // The field holds the lower end now, written as LowerEndText writes it.
    LowerEndDialog(double current, QWidget* parent);

    QLineEdit& field() const { return *m_field; }
    // The lower end accepted; nothing until the dialog is accepted.
    const std::optional<double>& value() const { return m_value; }
    void setWarningReporter(WarningReporter reporter) { m_reportWarning = std::move(reporter); }

    // Closes only on a value the graph can take; otherwise warns and returns to the field.
    void accept() override;

private:
    QLineEdit* m_field;
    std::optional<double> m_value;
    WarningReporter m_reportWarning;
};
