// The read-out told to screen readers: its text becomes pic1's accessible description, which a
// screen reader speaks while pic1 has the focus, at most about twice a second.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class ReadOut;
class QWidget;

class ReadOutSpeech : public QObject {
    Q_OBJECT
public:
    // The least time between two descriptions told.
    static constexpr int IntervalMilliseconds = 500;

    // Tells area's screen reader what readOut shows; area's description as it is now comes back
    // when nothing is read.
    ReadOutSpeech(const ReadOut& readOut, QWidget& area);

    // Words told after the reading, or after the description when nothing is read, from now on
    // (what is written over the picture); empty for none.
    void setAddendum(const QString& text);

private:
    void textChanged(const QString& text);
    void tell();
    void describe();

    const ReadOut& m_readOut;
    QWidget& m_area;
    const QString m_description;
    QString m_text;
    QString m_told;
    QString m_addendum;
    bool m_waiting = false;
    QTimer m_timer;
};
