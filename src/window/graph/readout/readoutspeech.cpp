#include "window/graph/readout/readoutspeech.h"

#include "window/graph/readout/readout.h"
#include "window/notification.h"

ReadOutSpeech::ReadOutSpeech(ReadOut& readOut)
    : QObject(&readOut)
    , m_readOut(readOut)
    , m_notification(new Notification(&readOut)) {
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
    if (!m_placeName.isEmpty() && !text.isEmpty()) {
        m_keyboardBefore = true;
        m_text = m_placeName + QStringLiteral(": ") + text;
        m_placeName.clear();
        tell();
        m_timer.start();
        return;
    }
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

// A place chosen by name is told whatever the interval, since it is one step of its own.
void ReadOutSpeech::tellPlace(const QString& name, const std::function<void()>& move) {
    m_placeName = name;
    move();
    if (m_placeName.isEmpty())
        return;
    // The reading did not change: the place is told with it as it stands.
    textChanged(m_readOut.text());
    m_placeName.clear();
}

void ReadOutSpeech::tell() {
    m_waiting = false;
    m_notification->tell(m_text);
    ++m_told;
}
