// The lower end of the v axis: a setting of the run that every drawing's window starts v at, asked
// for from the menu, named under the graph while it is not AxisMin.
#pragma once

#include <functional>
#include <QObject>
#include <QString>
#include <QStringView>
#include <variant>

class LowerEndDialog;
class QAction;
class QLabel;
class QWidget;

// The lowest lower end taken: below it the labels and grid lines below v = 0 outnumber what the
// drawings' bounds allow for a step of 1.
inline constexpr double LowestLowerEnd = -1'000'000;

// A lower end as the user types it: a number below 0 and not below LowestLowerEnd, whole or
// fractional, with a decimal comma or point, a minus sign or a hyphen, and «м/с» after it if they
// like; or, refused, what to type instead.
std::variant<double, QString> ReadLowerEnd(QStringView text);
// Whether a value may be the lower end: what ReadLowerEnd gives, and AxisMin.
bool IsLowerEnd(double value);

class LowerEnd : public QObject {
    Q_OBJECT
public:
    // Runs the dialog to its end; true when it was accepted.
    using DialogRunner = std::function<bool(LowerEndDialog& dialog)>;

    // Its note stands in the place of `sharedPlace` (the strip's drawing progress) while that is
    // hidden, in its parent's font and the labels' color; lives as long as window.
    LowerEnd(QWidget& sharedPlace, QWidget& window);

    // AxisMin until the user sets another; what the drawings read at the click.
    double value() const { return m_value; }
    // A task opened, or «Новая задача» (AxisMin): false, and nothing changes, for a value that
    // IsLowerEnd refuses.
    bool setValue(double value);

    // «Нижний край оси Ov…»: asks for the lower end.
    QAction& action() const { return *m_action; }
    void ask();
    // «Ось v от −10 м/с» under the graph, hidden while the lower end is AxisMin and while a drawing
    // shows its progress there.
    const QLabel& note() const { return *m_note; }

    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

signals:
    void changed(double value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeNote();

    QWidget& m_sharedPlace;
    QWidget& m_window;
    double m_value;
    QAction* m_action;
    QLabel* m_note;
    DialogRunner m_runDialog;
};
