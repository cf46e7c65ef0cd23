#include "window/graph/readout/readoutspeech.h"

#include "window/graph/readout/readout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Qt 6.4 has no announcement of its own, and the change of a name or a description it sends
// screen readers carries the object instead of the text, which Orca cannot speak. A notification
// coming into view is spoken as it is, focus or not.
class ReadOutNotification : public QWidget {
    Q_OBJECT
public:
    explicit ReadOutNotification(QWidget* parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
    }

protected:
    // Shown to screen readers only: it paints nothing.
    void paintEvent(QPaintEvent*) override {}
};

QAccessibleInterface* notificationInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(ReadOutNotification::staticMetaObject.className()) &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

void installNotificationInterface() {
    QAccessible::installFactory(notificationInterface);
}
Q_CONSTRUCTOR_FUNCTION(installNotificationInterface)

} // namespace

ReadOutSpeech::ReadOutSpeech(ReadOut& readOut)
    : QObject(&readOut)
    , m_readOut(readOut)
    , m_notification(new ReadOutNotification(&readOut)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(IntervalMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_waiting)
            return;
        tell();
        // The next one waits a whole interval too.
        m_timer.start();
    });
    connect(&readOut, &ReadOut::textChanged, this, &ReadOutSpeech::textChanged);
}

// A step of the crosshair is told at once and the next ones once an interval has passed, the
// last one always. Where the crosshair appears (the screen reader speaks the focus then), and the
// mouse's place, are told only once they have stayed for an interval, since a moving pointer
// would otherwise be read all the way. Nothing read is not told.
void ReadOutSpeech::textChanged(const QString& text) {
    const bool keyboard = m_readOut.showsKeyboardPlace();
    const bool step = keyboard && m_keyboardBefore;
    m_keyboardBefore = keyboard && !text.isEmpty();
    m_text = text;
    m_waiting = !text.isEmpty();
    if (text.isEmpty())
        m_timer.stop();
    else if (!step)
        m_timer.start();
    else if (!m_timer.isActive()) {
        tell();
        m_timer.start();
    }
}

// Coming into view again with the new text is what makes it spoken again.
void ReadOutSpeech::tell() {
    m_waiting = false;
    m_notification->hide();
    m_notification->setAccessibleName(m_text);
    m_notification->show();
    ++m_told;
}

#include "readoutspeech.moc"
