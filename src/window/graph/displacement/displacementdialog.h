// The small dialog that asks between which two moments to show the displacement.
#pragma once

#include "window/graph/displacement/intervalinput.h"

#include <functional>
#include <optional>
#include <QDialog>

class QLineEdit;

class DisplacementDialog : public QDialog {
    Q_OBJECT
public:
    // Tells the user why the moments typed were refused; the dialog stays open.
    using WarningReporter = std::function<void(const QString& message)>;

    // For a line drawn from t = 0 to tMax; «от t =» holds 0 and «до t =» holds `to`.
    DisplacementDialog(double tMax, const QString& to, QWidget* parent);

    QLineEdit& fromField() const { return *m_from; }
    QLineEdit& toField() const { return *m_to; }
    // The moments accepted; nothing until the dialog is accepted.
    const std::optional<TimeInterval>& interval() const { return m_interval; }
    void setWarningReporter(WarningReporter reporter) { m_reportWarning = std::move(reporter); }

    // Closes only on moments that can be shaded; otherwise warns and returns to the field.
    void accept() override;

private:
    double m_tMax;
    QLineEdit* m_from;
    QLineEdit* m_to;
    std::optional<TimeInterval> m_interval;
    WarningReporter m_reportWarning;
};
