// The read-out told to screen readers: each reading to tell is shown as a notification, which a
// screen reader speaks at once wherever the focus is, at most about twice a second.
#pragma once

#include <functional>
#include <QObject>
#include <QString>
#include <QTimer>

class Notification;
class ReadOut;

class ReadOutSpeech : public QObject {
    Q_OBJECT
public:
    // The least time between two readings told.
    static constexpr int IntervalMilliseconds = 500;

    // Tells what readOut shows; the notification lives in the read-out, shown as nothing.
    explicit ReadOutSpeech(ReadOut& readOut);

    // Tells the reading that `move` brings about at once, after the place's name («начало
    // линии: t = 0,00 с   v = 2,00 м/с»), also when it reads as before.
    void tellPlace(const QString& name, const std::function<void()>& move);

    // The notification a screen reader is given; it holds the last reading told.
    const Notification& notification() const { return *m_notification; }
    // Readings told so far, and whether one waits to be told.
    int toldCount() const { return m_told; }
    bool isWaiting() const { return m_waiting; }
    // Whether an interval since the last reading told is still running.
    bool isInInterval() const { return m_timer.isActive(); }

private:
    void textChanged(const QString& text);
    void tell();

    const ReadOut& m_readOut;
    Notification* m_notification;
    QString m_text;
    bool m_waiting = false;
    bool m_keyboardBefore = false;
    // The name of the place being moved to, until its reading is told.
    QString m_placeName;
    int m_told = 0;
    QTimer m_timer;
};
