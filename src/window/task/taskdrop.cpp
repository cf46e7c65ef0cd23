/*
 * Lets a window take a drag that carries exactly one local file with the task suffix, and passes
 * that file's path to a callback. One event filter, owned by the window, sits on the window and on
 * the child widgets that exist when openDroppedTasks runs. It judges the drag by droppedTask on
 * entering, moving and dropping alike, and leaves a drag that fails the test to the widget's own
 * handling.
 */
#include "window/task/taskdrop.h"

#include "window/task/taskfile.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

class DropFilter : public QObject {
public:
    DropFilter(QWidget& window, std::function<void(const QString&)> open)
        : QObject(&window)
        , m_open(std::move(open)) {}

protected:
    // True keeps the event from the widget, so a field never gets the file's URL as text; false
    // lets the field treat the drop as its own.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (droppedTask(drag->mimeData()).isEmpty())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = droppedTask(drop->mimeData());
            if (path.isEmpty())
                return false;
            drop->acceptProposedAction();
            // After the drag has ended: opening may ask a question or show a warning.
            QMetaObject::invokeMethod(
                this, [this, path] { m_open(path); }, Qt::QueuedConnection);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    std::function<void(const QString&)> m_open;
};

} // namespace

QString droppedTask(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    // Just the part after the last dot counts, in either case: "a.b.VGRAPH" passes, "vgraph.txt"
    // does not.
    return QFileInfo(path).suffix().compare(QString::fromUtf16(TaskSuffix), Qt::CaseInsensitive) ==
                   0
               ? path
               : QString();
}

void openDroppedTasks(QWidget& window, std::function<void(const QString& path)> open) {
    auto* filter = new DropFilter(window, std::move(open));
    window.setAcceptDrops(true);
    window.installEventFilter(filter);
    // The fields take drops of their own; the rest hand them up to the window.
    for (QWidget* widget : window.findChildren<QWidget*>())
        widget->installEventFilter(filter);
}
