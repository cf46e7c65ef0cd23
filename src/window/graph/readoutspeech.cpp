#include "window/graph/readoutspeech.h"

#include "window/graph/readout.h"

#include <QWidget>

ReadOutSpeech::ReadOutSpeech(const ReadOut& readOut, QWidget& area)
    : QObject(&area)
    , m_readOut(readOut)
    , m_area(area)
    , m_description(area.accessibleDescription()) {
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

// The crosshair's first step is told at once and the next ones once an interval has passed, the
// last one always; the mouse's place (or nothing read) only once it has stayed for an interval,
// since a moving pointer would otherwise be read all the way.
void ReadOutSpeech::textChanged(const QString& text) {
    m_text = text;
    m_waiting = true;
    if (text.isEmpty() || !m_readOut.showsKeyboardPlace())
        m_timer.start();
    else if (!m_timer.isActive()) {
        tell();
        m_timer.start();
    }
}

// Qt sends the description's change to screen readers itself.
void ReadOutSpeech::tell() {
    m_waiting = false;
    m_told = m_text;
    describe();
}

void ReadOutSpeech::setAddendum(const QString& text) {
    m_addendum = text;
    describe();
}

void ReadOutSpeech::describe() {
    QString description = m_told.isEmpty() ? m_description : m_told;
    if (!m_addendum.isEmpty())
        description += QLatin1Char(' ') + m_addendum;
    m_area.setAccessibleDescription(description);
}
