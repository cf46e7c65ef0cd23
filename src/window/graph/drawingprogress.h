// How far a long drawing has got, and the way to stop it: a thin bar and «Остановить» at the right
// end of the strip under pic1, shown only once a drawing has run for half a second.
#pragma once

#include <functional>
#include <QTimer>
#include <QWidget>

class QProgressBar;
class QPushButton;
class QShortcut;

class DrawingProgress : public QWidget {
    Q_OBJECT
public:
    // Milliseconds on a steady clock.
    using Clock = std::function<qint64()>;
    static constexpr qint64 ShowAfterMs = 500;
    static constexpr int RefreshMs = 50;
    static constexpr int Steps = 1000;

    // In the strip under the area, in its font; Esc works anywhere in parent's window.
    explicit DrawingProgress(QWidget* parent);

    // For tests, which drive the time themselves.
    void setClock(Clock clock);
    // Shows the bar, with how far the innermost drawing has got, once the drawings have been
    // running for ShowAfterMs; a timer calls it every RefreshMs while any runs.
    void refresh();

    const QProgressBar& bar() const { return *m_bar; }
    QPushButton& stopButton() const { return *m_stop; }

private:
    void drawingsStarted();
    void drawingsFinished();
    void setShown(bool shown);

    QProgressBar* m_bar;
    QPushButton* m_stop;
    QShortcut* m_escape;
    QTimer m_refresh;
    Clock m_clock;
    qint64 m_startedAt = 0;
};
