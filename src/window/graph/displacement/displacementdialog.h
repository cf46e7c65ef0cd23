// The small dialog that asks between which two moments to show the displacement.
#pragma once

#include "window/graph/displacement/intervalinput.h"

#include <functional>
#include <optional>
#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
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

    // A line to choose from: its name, and its tMax, which the moments must lie within.
    struct LineChoice {
        QString name;
        double tMax = 0;
    };
    // «Линия:» above the moments, with `current` chosen; shown only for two lines or more.
    void offerLines(const QList<LineChoice>& lines, int current);
    // The line chosen among those offered; -1 when none were.
    int chosenLine() const;
    QComboBox& lineField() const { return *m_line; }

    // Closes only on moments that can be shaded on the line chosen; otherwise warns and returns to
    // the field.
    void accept() override;

private:
    double m_tMax;
    QList<LineChoice> m_lines;
    QComboBox* m_line;
    QLineEdit* m_from;
    QLineEdit* m_to;
    std::optional<TimeInterval> m_interval;
    WarningReporter m_reportWarning;
};
