#include "window/document/pictureundo.h"

#include "runtime/events.h"

#include <QAction>
#include <QWidget>

PictureUndo::PictureUndo(QWidget& window, Current current, Restore restore)
    : QObject(&window)
    , m_current(std::move(current))
    , m_restore(std::move(restore))
    , m_undo(new QAction(QStringLiteral("&Отменить"), this))
    , m_redo(new QAction(QStringLiteral("Пов&торить"), this)) {
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {m_undo, m_redo}) {
        // A shown field with an edit of its own to undo keeps the keys (TextBox).
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        window.addAction(action);
    }
    connect(m_undo, &QAction::triggered, this, &PictureUndo::undo);
    connect(m_redo, &QAction::triggered, this, &PictureUndo::redo);
    connect(&m_history, &UndoHistory::changed, this, &PictureUndo::updateActions);
    updateActions();
}

DocumentState PictureUndo::current(bool withFields) const {
    DocumentState state = m_cutShort ? *m_cutShort : m_current(withFields);
    if (m_cutShort && !withFields)
        state.fields.reset();
    else if (m_cutShort)
        state.fields = m_current(true).fields;
    return state;
}

void PictureUndo::commandStarted(bool withFields) {
    m_history.commandStarted(current(withFields));
}

// Each move is of the last command started, also one still drawing: it is stopped, and what it
// had drawn goes on the other list.
void PictureUndo::undo() {
    whenNothingRuns([this] {
        const std::optional<DocumentState> target =
            m_history.undo([this](bool withFields) { return current(withFields); });
        m_cutShort.reset();
        if (target)
            m_restore(*target);
    });
}

void PictureUndo::redo() {
    whenNothingRuns([this] {
        const std::optional<DocumentState> target =
            m_history.redo([this](bool withFields) { return current(withFields); });
        m_cutShort.reset();
        if (target)
            m_restore(*target);
    });
}

void PictureUndo::whenNothingRuns(std::function<void()> change) {
    m_waiting.push_back(std::move(change));
    if (RunningDrawings() > 0)
        StopRunningDrawings();
    else
        drawingsReturned();
}

void PictureUndo::drawingsReturned() {
    // A restore runs drawings of its own; what its moves wait for runs after it, here.
    if (m_running)
        return;
    m_running = true;
    while (!m_waiting.empty() && RunningDrawings() == 0) {
        const std::function<void()> change = std::move(m_waiting.front());
        m_waiting.pop_front();
        change();
    }
    m_running = false;
    m_cutShort.reset();
}

void PictureUndo::updateActions() {
    m_undo->setEnabled(m_history.canUndo());
    m_redo->setEnabled(m_history.canRedo());
}
