/*
 * Reads, checks and keeps the lower end of the v axis, and shows it in a note laid over the place
 * of another widget. A value typed in the dialog goes through ReadLowerEnd there and then through
 * setValue, the one way the kept value changes. setValue updates the note before it emits changed.
 * The event filter keeps the note in step with the shared widget's position and visibility.
 */
#include "window/graph/lowerend/lowerend.h"

#include "plotting/labeltext.h"
#include "plotting/operations.h"
#include "window/graph/lowerend/lowerenddialog.h"

#include <algorithm>
#include <charconv>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <string>

namespace {

const QString Example = QStringLiteral("Введите отрицательное число, например −10 или −2,5.");

} // namespace

// Typed «−2,5 м/с» loses its unit, then becomes "-2,5" and "-2.5", and is read as -2.5. The steps
// before from_chars are needed because it knows only the hyphen and the point.
std::variant<double, QString> ReadLowerEnd(QStringView text) {
    QString number = text.trimmed().toString();
    if (number.endsWith(QStringLiteral("м/с")))
        number = number.chopped(3).trimmed();
    if (number.startsWith(QChar(0x2212)))
        number[0] = QLatin1Char('-');
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    // Plain decimals only: from_chars would also take "inf", "nan" and exponents.
    const bool plain = !number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) {
        return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-');
    });
    const std::string latin = number.toStdString();
    double value = 0;
    const auto [end, error] =
        std::from_chars(latin.data(), latin.data() + latin.size(), value, std::chars_format::fixed);
    // The end check refuses text that is a number only at its start: "-1.2.3" stops after "-1.2".
    // Empty text fails as not plain.
    if (!plain || error != std::errc() || end != latin.data() + latin.size())
        return QStringLiteral("В поле «Ось v начинается с» не число. ") + Example;
    // Zero is refused here, "-0" included.
    if (!(value < 0))
        return QStringLiteral("Ось v должна начинаться ниже нуля. ") + Example;
    if (value < LowestLowerEnd)
        return QStringLiteral("Ось v может начинаться не ниже %1 м/с. Введите число от %1 до 0, "
                              "например −10.")
            .arg(writtenNumber(LowestLowerEnd));
    return value;
}

bool IsLowerEnd(double value) {
    // NaN fails all three comparisons and is refused.
    return value == AxisMin || (value < 0 && value >= LowestLowerEnd);
}

LowerEnd::LowerEnd(QWidget& sharedPlace, QWidget& window)
    : QObject(&window)
    , m_sharedPlace(sharedPlace)
    , m_window(window)
    , m_value(AxisMin)
    , m_action(new QAction(QStringLiteral("&Нижний край оси Ov…"), this))
    , m_note(new QLabel(sharedPlace.parentWidget())) {
    m_note->setTextFormat(Qt::PlainText);
    m_note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette colors = m_note->palette();
    colors.setColor(QPalette::WindowText, LabelColor.toQColor());
    m_note->setPalette(colors);
    // Without an explicit hide the label would appear together with its parent.
    m_note->hide();
    sharedPlace.installEventFilter(this);
    connect(m_action, &QAction::triggered, this, &LowerEnd::ask);
    m_runDialog = [](LowerEndDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
}

// Outside the strip's layout, so that the progress keeps its room and place whether the note is
// there or not.
void LowerEnd::placeNote() {
    // Both widgets have the same parent, so the geometry can be copied as it is.
    m_note->setGeometry(m_sharedPlace.geometry());
    // isHidden looks at the widget's own state, so a strip that is merely in a window not yet
    // shown does not count as hidden.
    m_note->setVisible(m_value != AxisMin && m_sharedPlace.isHidden());
}

bool LowerEnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_sharedPlace) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move ||
            type == QEvent::Resize)
            placeNote();
    }
    // The events are only observed and still reach the shared widget.
    return QObject::eventFilter(watched, event);
}

bool LowerEnd::setValue(double value) {
    if (!IsLowerEnd(value))
        return false;
    // Setting the same value again succeeds without a signal.
    if (value == m_value)
        return true;
    // Stored first, because placeNote reads it and listeners to changed may call value().
    m_value = value;
    m_note->setText(QStringLiteral("Ось v от %1 м/с").arg(writtenNumber(value)));
    placeNote();
    emit changed(value);
    return true;
}

void LowerEnd::ask() {
    LowerEndDialog dialog(m_value, &m_window);
    // A runner set from outside may return true without a value having been accepted, so both are
    // checked.
    if (m_runDialog(dialog) && dialog.value())
        setValue(*dialog.value());
}
