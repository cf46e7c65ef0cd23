// Undo and Redo of the commands that change the picture or the fields, as actions for the
// picture's menu, the menu bar and the keys; while drawings run, a move stops them all first.
#pragma once

#include "window/document/undohistory.h"

#include <deque>
#include <functional>
#include <optional>
#include <QObject>

class QAction;
class QWidget;

class PictureUndo : public QObject {
    Q_OBJECT
public:
    using Current = UndoHistory::Current;
    using Restore = std::function<void(const DocumentState& state)>;

    // Its keys work anywhere in window's window; `current` tells the document now, `restore`
    // makes a state the document's, with nothing running.
    PictureUndo(QWidget& window, Current current, Restore restore);

    QAction& undoAction() const { return *m_undo; }
    QAction& redoAction() const { return *m_redo; }
    const UndoHistory& history() const { return m_history; }

    // A command begins: what it leaves behind becomes a step, with the field texts when the
    // command changes them.
    void commandStarted(bool withFields);
    void undo();
    void redo();
    // Runs `change` once no drawing runs: now, or after stopping them all.
    void whenNothingRuns(std::function<void()> change);
    // The outermost drawing has returned: what waited for it runs.
    void drawingsReturned();
    // «Показать»: see UndoHistory::giveAway.
    void giveAway() { m_history.giveAway(); }
    // A restore was cut short by a move: until that move is made, the document it stands for is
    // the state it was restoring, not the part of it drawn.
    void restoreCutShort(const DocumentState& target) { m_cutShort = target; }
    bool isWaiting() const { return !m_waiting.empty(); }

private:
    void updateActions();
    DocumentState current(bool withFields) const;

    UndoHistory m_history;
    Current m_current;
    Restore m_restore;
    QAction* m_undo;
    QAction* m_redo;
    std::deque<std::function<void()>> m_waiting;
    std::optional<DocumentState> m_cutShort;
    bool m_running = false;
};
