/*
 * Prints one line with the resident memory and two clock readings, then ends the event loop. An
 * event filter holds the reading from its installation and waits for the window's first paint
 * event, after which a zero timer takes the rest.
 */
#include "diagnostics/startupreport.h"

#include <chrono>
#include <cstdio>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace {

long long steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// For "VmRSS:   5120 kB" the result is 5120; -1 means that the file or the line could not be read.
long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

class FirstPaint : public QObject {
public:
    FirstPaint(QObject* parent, long long shownAt)
        : QObject(parent)
        , m_shownAt(shownAt) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window paints itself first and its children right after in the same pass; a
        // zero timer runs once that pass, and the flush to the screen, are done.
        if (event->type() == QEvent::Paint && !m_seen) {
            // Set before the timer fires, so a second paint event in between cannot queue a second
            // report.
            m_seen = true;
            QTimer::singleShot(0, this, [this] {
                const long long paintedAt = steadyNanoseconds();
                std::printf("shown %ld %lld %lld\n", residentKilobytes(), m_shownAt, paintedAt);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    long long m_shownAt;
    bool m_seen = false;
};

} // namespace

// The first time is read here, so call this right before showing the window, which owns the
// filter.
void reportStartupIfAsked(QWidget& window) {
    if (qEnvironmentVariableIsSet("VELOCITY_GRAPH_REPORT_STARTUP"))
        window.installEventFilter(new FirstPaint(&window, steadyNanoseconds()));
}
