#include "window/mainwindow/screenfit.h"

#include <algorithm>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

namespace {

// One side of the window: its inner area's start and length within the available span.
struct Span {
    int start;
    int length;
};

Span fitted(int wanted, int before, int after, int availableStart, int availableLength,
            int centredStart) {
    if (before + wanted + after <= availableLength)
        return {centredStart, wanted};
    return {availableStart + before, std::max(1, availableLength - before - after)};
}

// Waits for the window manager's frame, which a window learns only once it is on screen, and
// places the window once more if the framed window does not fit; then it goes, so that it never
// undoes where the user moves or how large the user makes the window.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& window, QSize wanted, QRect available, int scrollBar)
        : QObject(&window)
        , m_window(window)
        , m_wanted(wanted)
        , m_available(available)
        , m_scrollBar(scrollBar) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // The frame is known by the first paint on screen, often only then, and without a
        // window manager never: the watch then stays, and costs a comparison a paint.
        if (watched != &m_window || (type != QEvent::Paint && type != QEvent::Move &&
                                     type != QEvent::Resize && type != QEvent::WindowActivate))
            return false;
        const QRect inner = m_window.geometry();
        const QRect framed = m_window.frameGeometry();
        if (framed == inner)
            return false;
        m_window.removeEventFilter(this);
        const QMargins frame(inner.left() - framed.left(), inner.top() - framed.top(),
                             framed.right() - inner.right(), framed.bottom() - inner.bottom());
        if (!m_available.contains(framed))
            m_window.setGeometry(fittedInnerGeometry(m_wanted, frame, m_available, m_scrollBar));
        deleteLater();
        return false;
    }

private:
    QWidget& m_window;
    QSize m_wanted;
    QRect m_available;
    int m_scrollBar;
};

} // namespace

QRect fittedInnerGeometry(QSize wanted, QMargins frame, QRect available, int scrollBar) {
    const auto fits = [](int length, int before, int after, int room) {
        return before + length + after <= room;
    };
    // A side cut short gets a scroll bar across the other, which makes room for it if it can.
    const bool tallEnough = fits(wanted.height(), frame.top(), frame.bottom(), available.height());
    const bool wideEnough = fits(wanted.width(), frame.left(), frame.right(), available.width());
    const QSize scrolled(wanted.width() + (tallEnough ? 0 : scrollBar),
                         wanted.height() + (wideEnough ? 0 : scrollBar));
    const QRect centred =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, scrolled, available);
    const Span x = fitted(scrolled.width(), frame.left(), frame.right(), available.left(),
                          available.width(), centred.left());
    const Span y = fitted(scrolled.height(), frame.top(), frame.bottom(), available.top(),
                          available.height(), centred.top());
    return {x.start, y.start, x.length, y.length};
}

QScrollArea* scrolledForm(QWidget& form) {
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("formScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    // The form's controls take the focus, not the area around them.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    form.setMinimumSize(form.size());
    area->setWidget(&form);
    // Whichever way the keyboard brings the focus (Tab, a letter, a field left after a warning),
    // the control that has it is shown. Not for a click: a half-hidden button scrolled from under
    // the pointer between press and release would miss its click.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now) &&
            QApplication::mouseButtons() == Qt::NoButton)
            area->ensureWidgetVisible(now);
    });
    return area;
}

void fitOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize wanted = window.size();
    const int scrollBar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    window.setGeometry(fittedInnerGeometry(wanted, QMargins(), available, scrollBar));
    new FrameWatch(window, wanted, available, scrollBar);
}
