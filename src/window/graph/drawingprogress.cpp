#include "window/graph/drawingprogress.h"

#include "runtime/events.h"
#include "runtime/steadyclock.h"

#include <algorithm>
#include <cmath>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

namespace {

// The window's colors are its own, whatever the desktop's theme.
constexpr QRgb BarLineColor = qRgb(0xa0, 0xa0, 0xa0);
constexpr QRgb BarInsideColor = qRgb(0xff, 0xff, 0xff);
constexpr QRgb BarFilledColor = qRgb(0x06, 0xb0, 0x25);

qint64 steadyMilliseconds() {
    return SteadyNanoseconds() / 1'000'000;
}

// A grey line round a white inside, filled green from the left as far as the drawing has got.
// Painted here rather than through a style sheet, whose machinery costs the whole program half a
// megabyte at start-up.
class FlatProgressBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(BarLineColor));
        const QRect inside = rect().adjusted(1, 1, -1, -1);
        painter.fillRect(inside, QColor(BarInsideColor));
        // A bar that has been reset holds minimum() - 1: nothing is filled.
        const qint64 span = qint64(maximum()) - minimum();
        const qint64 done = std::clamp<qint64>(qint64(value()) - minimum(), 0, span);
        if (span > 0 && done > 0)
            painter.fillRect(inside.x(), inside.y(), int(inside.width() * (double(done) / span)),
                             inside.height(), QColor(BarFilledColor));
    }
};

} // namespace

DrawingProgress::DrawingProgress(QWidget* parent)
    : QWidget(parent)
    , m_bar(new FlatProgressBar(this))
    , m_stop(new QPushButton(QStringLiteral("Остановить"), this))
    , m_escape(new QShortcut(QKeySequence(Qt::Key_Escape), parent->window()))
    , m_clock(steadyMilliseconds) {
    // The button at the size its text needs in the strip's font, the bar filling the room left
    // of it, its inside as tall as a small letter, a character's width between them.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(fontMetrics().averageCharWidth());
    m_bar->setFixedHeight(fontMetrics().xHeight() + 2);
    m_bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(m_bar, 1, Qt::AlignVCenter);
    layout->addWidget(m_stop, 0, Qt::AlignVCenter);

    // Pressing it leaves the focus where the user was typing; Esc is the keyboard's way.
    m_stop->setFocusPolicy(Qt::NoFocus);
    m_stop->setAccessibleName(QStringLiteral("Остановить построение"));
    m_stop->setAccessibleDescription(
        QStringLiteral("Останавливает все идущие построения; нарисованное остаётся (клавиша Esc)"));

    m_bar->setRange(0, Steps);
    m_bar->setTextVisible(false);
    m_bar->setAccessibleName(QStringLiteral("Ход построения"));

    m_escape->setContext(Qt::WindowShortcut);
    m_escape->setEnabled(false);
    hide();

    connect(m_stop, &QPushButton::clicked, this, &StopRunningDrawings);
    connect(m_escape, &QShortcut::activated, this, &StopRunningDrawings);
    connect(&m_refresh, &QTimer::timeout, this, &DrawingProgress::refresh);
    connect(&DrawingActivity::instance(), &DrawingActivity::started, this,
            &DrawingProgress::drawingsStarted);
    connect(&DrawingActivity::instance(), &DrawingActivity::finished, this,
            &DrawingProgress::drawingsFinished);
    m_refresh.setInterval(RefreshMs);
}

void DrawingProgress::setClock(Clock clock) {
    m_clock = std::move(clock);
}

void DrawingProgress::refresh() {
    if (RunningDrawings() == 0) {
        drawingsFinished();
        return;
    }
    if (isHidden() && m_clock() - m_startedAt < ShowAfterMs)
        return;
    const int value = int(std::lround(InnermostLoopProgress() * Steps));
    if (value != m_bar->value()) {
        m_bar->setValue(value);
        // The bar repaints by itself only once its chunk has grown by a style's chunk width.
        m_bar->update();
    }
    setShown(true);
}

void DrawingProgress::drawingsStarted() {
    m_startedAt = m_clock();
    m_refresh.start();
}

void DrawingProgress::drawingsFinished() {
    m_refresh.stop();
    setShown(false);
}

void DrawingProgress::setShown(bool shown) {
    setVisible(shown);
    m_escape->setEnabled(shown);
}
