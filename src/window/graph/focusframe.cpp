#include "window/graph/focusframe.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

FocusFrame::FocusFrame(QWidget& area)
    : QWidget(area.parentWidget())
    , m_area(area) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Not a control of the stored layout: nothing for the tab order or a screen reader.
    setFocusPolicy(Qt::NoFocus);
    hide();
    follow();
    area.installEventFilter(this);
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_area) {
        switch (event->type()) {
        case QEvent::FocusIn:
            follow();
            // Above whatever was made after it, such as the strip under the area.
            raise();
            show();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            follow();
            break;
        default:
            break;
        }
    }
    return false;
}

// The mask leaves the area's own rectangle out, so the frame cannot paint over it whatever lies
// above or below.
void FocusFrame::follow() {
    const QRect around = m_area.geometry().adjusted(-Width, -Width, Width, Width);
    setGeometry(around);
    setMask(QRegion(rect()) - QRegion(rect().adjusted(Width, Width, -Width, -Width)));
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color());
}
