#include "window/notification.h"

#include <QLabel>

namespace {

// Shown to screen readers only, as its notification is.
class UnpaintedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

Notification::Notification(QWidget* parent)
    : QWidget(parent)
    , m_label(new UnpaintedLabel(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    m_label->setGeometry(0, 0, 1, 1);
    hide();
}

// Qt 6.4 has no announcement of its own, and the change of a name or a description it sends
// screen readers carries the object instead of the text, which Orca cannot speak. A notification
// coming into view is read as it is: Orca speaks its name and the labels inside it, and puts
// those labels, only those, on a braille display; so the text is the label's, not the name's.
void Notification::tell(const QString& text) {
    hide();
    m_label->setText(text);
    show();
}

QString Notification::text() const {
    return m_label->text();
}
