/*
 * Runs the commands that start, open and save a task, and keeps the window's title and the recent
 * list in step with them. Whatever changes the current file ends in setPath, which takes the
 * form's task at that moment as the saved one; changed() compares later states with it, and the
 * result drives the title's mark and the question in mayLeave. newTask, chooseAndOpen and open ask
 * that question before they go on, while load relies on its caller having asked. m_showing
 * silences the comparison while a task is being put on the form.
 */
#include "window/task/taskcommands.h"

#include "runtime/events.h"
#include "window/form1.h"
#include "window/picture/filelistlocale.h"
#include "window/picture/warningbox.h"
#include "window/standardshortcut.h"
#include "window/task/formtask.h"
#include "window/task/taskfile.h"
#include "window/wholefile.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

namespace {

const QString RecentKey = QStringLiteral("task/recent");
const QString FolderKey = QStringLiteral("task/folder");

QString taskName(const QString& path) {
    // Cuts only the last suffix, so "a.b.c" is named "a.b".
    return QFileInfo(path).completeBaseName();
}

QString filter() {
    return QStringLiteral("Задачи (*.%1)").arg(QString::fromUtf16(TaskSuffix));
}

QAction* makeAction(QObject* owner, const QString& text, QKeySequence::StandardKey key,
                    QKeyCombination usual) {
    auto* action = new QAction(text, owner);
    setStandardShortcut(*action, key, usual);
    return action;
}

} // namespace

TaskCommands::TaskCommands(QMainWindow& window, Form1& form)
    : QObject(&window)
    , m_window(window)
    , m_form(form)
    , m_formTitle(form.windowTitle())
    , m_new(makeAction(this, QStringLiteral("&Новая задача"), QKeySequence::New,
                       Qt::CTRL | Qt::Key_N))
    , m_open(makeAction(this, QStringLiteral("&Открыть задачу…"), QKeySequence::Open,
                        Qt::CTRL | Qt::Key_O))
    , m_save(makeAction(this, QStringLiteral("&Сохранить задачу"), QKeySequence::Save,
                        Qt::CTRL | Qt::Key_S))
    , m_saveAs(makeAction(this, QStringLiteral("Сохранить задачу &как…"), QKeySequence::SaveAs,
                          Qt::CTRL | Qt::SHIFT | Qt::Key_S))
    , m_recent(new QMenu(QStringLiteral("Не&давние задачи"), &window)) {
    connect(m_new, &QAction::triggered, this, &TaskCommands::newTask);
    connect(m_open, &QAction::triggered, this, &TaskCommands::chooseAndOpen);
    connect(m_save, &QAction::triggered, this, &TaskCommands::save);
    connect(m_saveAs, &QAction::triggered, this, &TaskCommands::saveAs);
    whenTaskChanges(form, this, [this] { changed(); });

    // The commands reach the user through these three callables, set here to the real dialogs. The
    // code that calls them depends only on their answers: an empty path means the choice was
    // cancelled.
    m_choosePath = [this](DialogKind kind, const QString& suggested) {
        return chooseInDialog(kind, suggested);
    };
    m_askLeaving = [this](const QString& name) { return askInBox(name); };
    m_reportWarning = [this](const QString& message, const QString& path) {
        showFileWarning(m_form, message, path);
    };
    fillRecentMenu();
    updateTitle();
}

TaskCommands::~TaskCommands() = default;

// Undone back to what was saved or opened, the task has no unsaved change again.
void TaskCommands::changed() {
    // Putting a task on the form can report changes halfway, when it matches neither the old saved
    // task nor the new one. setPath settles the state afterwards.
    if (m_showing)
        return;
    const bool unsaved = taskOf(m_form) != m_saved;
    if (unsaved == m_unsaved)
        return;
    m_unsaved = unsaved;
    updateTitle();
}

void TaskCommands::updateTitle() {
    if (m_path.isEmpty()) {
        m_window.setWindowTitle(m_formTitle);
        m_window.setWindowModified(false);
        return;
    }
    // Qt shows [*] as the modified mark or as nothing, according to setWindowModified, and expects
    // it in the title before the flag is set. Both arguments go in one arg call, so a "%2" inside
    // a task's name is not replaced in its turn.
    m_window.setWindowTitle(QStringLiteral("%1[*] — %2").arg(taskName(m_path), m_formTitle));
    m_window.setWindowModified(m_unsaved);
}

// Call it once the form holds the task that belongs to path: the snapshot is taken from the form,
// not from the file. An empty path means a task without a file.
void TaskCommands::setPath(const QString& path) {
    m_path = path;
    m_saved = taskOf(m_form);
    m_unsaved = false;
    updateTitle();
    emit pathChanged(path);
}

bool TaskCommands::mayLeave() {
    // A task without a file is left without a question, whatever was changed in it.
    if (m_path.isEmpty() || !m_unsaved)
        return true;
    switch (m_askLeaving(taskName(m_path))) {
    case Leaving::Save:
        // A save that fails or is cancelled returns false, so the command that asked stops and the
        // task stays.
        return save();
    case Leaving::Discard:
        return true;
    case Leaving::Cancel:
        break;
    }
    return false;
}

void TaskCommands::newTask() {
    if (!mayLeave())
        return;
    m_showing = true;
    m_form.findChild<QPushButton*>(QStringLiteral("cmd5"))->click();
    for (const auto& step : m_newTaskSteps)
        step();
    m_showing = false;
    setPath({});
}

void TaskCommands::chooseAndOpen() {
    if (!mayLeave())
        return;
    const QString path = m_choosePath(DialogKind::Open, suggestedPath());
    // Goes to load and not to open, which would ask about unsaved changes a second time.
    if (!path.isEmpty())
        load(path);
}

void TaskCommands::open(const QString& path) {
    if (mayLeave())
        load(path);
}

// The file is read and checked whole before anything changes; a drawing under way is stopped and
// the task is shown once it has returned, since the record it adds to is then complete.
void TaskCommands::load(const QString& path) {
    std::variant<Task, QString> read = loadTask(path);
    // A file that cannot be loaded also leaves the recent list; the form and the current path stay
    // as they were.
    if (const auto* message = std::get_if<QString>(&read)) {
        forget(path);
        m_reportWarning(*message, path);
        return;
    }
    // Holds its own copies of the path and the task, because it may run after load has returned.
    const auto show = [this, path, task = std::get<Task>(std::move(read))] {
        m_showing = true;
        showTask(m_form, task);
        m_showing = false;
        opened(path);
    };
    if (RunningDrawings() == 0) {
        show();
        return;
    }
    // Connected before the stop is asked for, so that a finish reported during that call is not
    // missed. This object exists to carry the connection, and deleting it ends the connection.
    auto* afterStop = new QObject(this);
    connect(&DrawingActivity::instance(), &DrawingActivity::finished, afterStop, [afterStop, show] {
        afterStop->deleteLater();
        // The zero timer runs from the event loop, after the code that emitted finished has
        // returned. Its context is the parent, since a timer tied to afterStop would be dropped
        // when that is deleted.
        QTimer::singleShot(0, afterStop->parent(), show);
    });
    StopRunningDrawings();
}

void TaskCommands::opened(const QString& path) {
    // Made absolute so that one file has one spelling in the recent list, where remember and
    // forget compare paths as strings.
    setPath(QFileInfo(path).absoluteFilePath());
    remember(m_path);
}

bool TaskCommands::save() {
    if (m_path.isEmpty())
        return saveAs();
    return saveTo(m_path);
}

bool TaskCommands::saveAs() {
    const QString chosen = m_choosePath(DialogKind::Save, suggestedPath());
    if (chosen.isEmpty())
        return false;
    QString path = chosen;
    // A name with a suffix of any kind is kept: "run" gets the task suffix, "run.5" does not.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + QString::fromUtf16(TaskSuffix);
    return saveTo(path);
}

bool TaskCommands::saveTo(const QString& path) {
    // An empty string from saveTask means success. On failure the path, the saved snapshot and the
    // recent list stay untouched, so the task still counts as unsaved if it did before.
    const QString failure = saveTask(taskOf(m_form), path);
    if (!failure.isEmpty()) {
        m_reportWarning(failure, path);
        return false;
    }
    QSettings().setValue(FolderKey, QFileInfo(path).absolutePath());
    opened(path);
    return true;
}

// Tries the current file, then the folder of the last successful save, then the documents folder,
// then home. A remembered folder that no longer exists is passed over.
QString TaskCommands::suggestedPath() const {
    if (!m_path.isEmpty())
        return m_path;
    QString folder = QSettings().value(FolderKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Задача.") + QString::fromUtf16(TaskSuffix));
}

QString TaskCommands::chooseInDialog(DialogKind kind, const QString& suggested) {
    const bool saving = kind == DialogKind::Save;
    // Saving proposes a whole file name; opening takes only the folder from the suggestion.
    QFileDialog dialog(
        &m_window, saving ? QStringLiteral("Сохранить задачу") : QStringLiteral("Открыть задачу"),
        saving ? suggested : QFileInfo(suggested).absolutePath());
    // Qt's own dialog, as the picture's is: its list takes the window's Russian sizes and dates.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({filter(), QStringLiteral("Все файлы (*)")});
    dialog.setDefaultSuffix(QString::fromUtf16(TaskSuffix));
    dialog.setProxyModel(new FileListInWindowLocale(&dialog));
    if (saving)
        dialog.selectFile(QFileInfo(suggested).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

TaskCommands::Leaving TaskCommands::askInBox(const QString& name) {
    QMessageBox box(QMessageBox::Question, m_formTitle,
                    QStringLiteral("Сохранить изменения в задаче «%1»?").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &m_window);
    box.setInformativeText(QStringLiteral("Если не сохранить, изменения пропадут."));
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Сохранить"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Leaving::Save;
    case QMessageBox::Discard:
        return Leaving::Discard;
    // Cancel and closing the box both end here, so dismissing the question never discards the
    // task.
    default:
        return Leaving::Cancel;
    }
}

QStringList TaskCommands::recentTasks() const {
    return QSettings().value(RecentKey).toStringList();
}

void TaskCommands::remember(const QString& path) {
    QStringList recent = recentTasks();
    // Removed before it is put in front, so a known path moves up and is not listed twice: A, B, C
    // becomes C, A, B when C is opened. The oldest entries then fall off the end.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > MostRecentTasks)
        recent.removeLast();
    QSettings().setValue(RecentKey, recent);
    fillRecentMenu();
}

void TaskCommands::forget(const QString& path) {
    QStringList recent = recentTasks();
    // Uses the absolute form that opened stores. If the path was not listed, neither the settings
    // nor the menu are touched.
    if (recent.removeAll(QFileInfo(path).absoluteFilePath()) == 0)
        return;
    QSettings().setValue(RecentKey, recent);
    fillRecentMenu();
}

void TaskCommands::fillRecentMenu() {
    // Built anew from the settings each time, so the numbers follow the current order. An
    // ampersand in a file name is doubled, or the menu would take it as a shortcut mark: "a&b" is
    // passed as "a&&b".
    m_recent->clear();
    const QStringList recent = recentTasks();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString& path = recent.at(i);
        // The number chooses it from the keyboard; the folder tells two tasks of one name apart.
        QAction* item = m_recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(path).fileName().replace(u'&', QStringLiteral("&&"))));
        item->setToolTip(nativePath(path));
        item->setStatusTip(nativePath(path));
        // Captures path by value, since the list it refers to is gone when the item is chosen.
        connect(item, &QAction::triggered, this, [this, path] { open(path); });
    }
    // A QMenu does not show its items' tooltips unless told to.
    m_recent->setToolTipsVisible(true);
    m_recent->setEnabled(!recent.isEmpty());
}
