/*
 * Builds a form that reads two moments as text and closes on OK only when readInterval takes them.
 * The constructor lays out the rows, offerLines may then fill the choice of line, and accept ties
 * them together: the chosen line's tMax goes into the check, and a refusal goes to the replaceable
 * warning reporter.
 */
#include "window/graph/displacement/displacementdialog.h"

#include "window/dialogfield.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>

DisplacementDialog::DisplacementDialog(double tMax, const QString& to, QWidget* parent)
    : QDialog(parent)
    , m_tMax(tMax) {
    setWindowTitle(QStringLiteral("Перемещение"));
    auto* form = new QFormLayout(this);
    // Created even if offerLines is never called, so that lineField() has a combo box to return.
    m_line = new QComboBox;
    form->addRow(QStringLiteral("Линия:"), m_line);
    form->setRowVisible(m_line, false);
    m_from =
        AddFieldWithUnit(*form, QStringLiteral("от t ="), QStringLiteral("0"), QStringLiteral("с"));
    m_to = AddFieldWithUnit(*form, QStringLiteral("до t ="), to, QStringLiteral("с"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DisplacementDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DisplacementDialog::reject);
    // «до» is what a task names most often; typing replaces it at once.
    m_to->setFocus();
    m_to->selectAll();
    m_reportWarning = [this](const QString& message) {
        QMessageBox::warning(this, windowTitle(), message);
    };
}

void DisplacementDialog::offerLines(const QList<LineChoice>& lines, int current) {
    // A single line is dropped: chosenLine() then gives -1 and accept() uses the constructor's
    // tMax, not that line's own.
    m_lines = lines.size() >= 2 ? lines : QList<LineChoice>();
    m_line->clear();
    for (const LineChoice& line : m_lines)
        m_line->addItem(line.name);
    m_line->setCurrentIndex(m_lines.isEmpty() ? -1 : current);
    static_cast<QFormLayout*>(layout())->setRowVisible(m_line, !m_lines.isEmpty());
}

int DisplacementDialog::chosenLine() const {
    return m_lines.isEmpty() ? -1 : m_line->currentIndex();
}

void DisplacementDialog::accept() {
    const int chosen = chosenLine();
    // With lines of tMax 5 and 8 offered and the second chosen, the index is 1 and the limit 8.
    const double tMax = chosen >= 0 ? m_lines[chosen].tMax : m_tMax;
    const auto read = readInterval(m_from->text(), m_to->text(), tMax);
    if (const auto* refusal = std::get_if<IntervalRefusal>(&read)) {
        m_reportWarning(refusal->message);
        QLineEdit* field = refusal->field == IntervalRefusal::Field::From ? m_from : m_to;
        field->setFocus();
        field->selectAll();
        return;
    }
    // Stored before closing, so that slots on accepted() already find interval() filled.
    m_interval = std::get<TimeInterval>(read);
    QDialog::accept();
}
