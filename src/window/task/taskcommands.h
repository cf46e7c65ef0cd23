// The window as a document window: «Новая задача», opening, saving and the recent tasks, the
// title with the task's name and its mark for unsaved changes, and the question before a task
// with unsaved changes is left.
#pragma once

#include "window/task/taskformat.h"

#include <functional>
#include <QObject>
#include <QString>
#include <QStringList>

class Form1;
class QAction;
class QMainWindow;
class QMenu;

class TaskCommands : public QObject {
    Q_OBJECT
public:
    enum class DialogKind { Open, Save };
    // Asks for a task file to open or to save as; an empty path does nothing.
    using PathChooser = std::function<QString(DialogKind kind, const QString& suggestedPath)>;
    enum class Leaving { Save, Discard, Cancel };
    // Asks what to do with the unsaved changes of the task named.
    using LeavingQuestion = std::function<Leaving(const QString& taskName)>;
    using WarningReporter = std::function<void(const QString& message, const QString& path)>;

    static constexpr int MostRecentTasks = 8;

    // Lives as long as window, whose central widget form is.
    TaskCommands(QMainWindow& window, Form1& form);
    ~TaskCommands() override;

    QAction& newAction() const { return *m_new; }
    QAction& openAction() const { return *m_open; }
    QAction& saveAction() const { return *m_save; }
    QAction& saveAsAction() const { return *m_saveAs; }
    QMenu& recentMenu() const { return *m_recent; }

    // The task opened or last saved, empty for none.
    const QString& path() const { return m_path; }
    bool hasUnsavedChanges() const { return m_unsaved; }

    // Opens the task at path, after the question about unsaved changes; a file that cannot be
    // opened is told of, and nothing on the screen changes. A drawing under way is stopped first.
    void open(const QString& path);
    // Whether the window may go now: no task, no unsaved changes, or the user saved them or let
    // them go.
    bool mayLeave();
    // As «Новая задача», «Открыть задачу…», «Сохранить задачу» and «Сохранить задачу как…».
    void newTask();
    void chooseAndOpen();
    bool save();
    bool saveAs();

    void setPathChooser(PathChooser chooser) { m_choosePath = std::move(chooser); }
    void setLeavingQuestion(LeavingQuestion question) { m_askLeaving = std::move(question); }
    void setWarningReporter(WarningReporter reporter) { m_reportWarning = std::move(reporter); }

    // What «Новая задача» does besides «Очистить все»; for the settings that a new task starts
    // from afresh.
    void addNewTaskStep(std::function<void()> step) { m_newTaskSteps.push_back(std::move(step)); }

signals:
    // A task was opened or saved under path, or the window went back to no task (empty path).
    void pathChanged(const QString& path);

private:
    void changed();
    void load(const QString& path);
    bool saveTo(const QString& path);
    void opened(const QString& path);
    void setPath(const QString& path);
    void updateTitle();
    void remember(const QString& path);
    void forget(const QString& path);
    void fillRecentMenu();
    QStringList recentTasks() const;
    QString suggestedPath() const;
    QString chooseInDialog(DialogKind kind, const QString& suggestedPath);
    Leaving askInBox(const QString& taskName);

    QMainWindow& m_window;
    Form1& m_form;
    QString m_formTitle;
    QString m_path;
    // What the task file holds, as the window showed it when it was saved or opened.
    Task m_saved;
    bool m_unsaved = false;
    // While a task is being put on the screen: what that changes is no change of the user's.
    bool m_showing = false;
    QAction* m_new;
    QAction* m_open;
    QAction* m_save;
    QAction* m_saveAs;
    QMenu* m_recent;
    PathChooser m_choosePath;
    LeavingQuestion m_askLeaving;
    WarningReporter m_reportWarning;
    std::vector<std::function<void()>> m_newTaskSteps;
};
