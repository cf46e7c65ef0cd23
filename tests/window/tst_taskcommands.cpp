// The window as a document window: a task saved and opened again, the title and its mark, the
// question before unsaved changes are left, «Новая задача», the recent tasks, a dropped file, and
// bad files that change nothing on the screen.
#include "runtime/events.h"
#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "support/temporaryhome.h"
#include "support/unprivileged.h"
#include "support/whenopen.h"
#include "window/form1.h"
#include "window/graph/displacement/displacementmenu.h"
#include "window/graph/lowerend/lowerend.h"
#include "window/mainwindow/mainwindow.h"
#include "window/task/taskcommands.h"
#include "window/task/taskformat.h"
#include "window/wholefile.h"

#include <memory>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Static, so it is constructed before main() creates the application and goes only after main()
// has returned; the windows and the settings used by the tests live entirely within its lifetime.
TemporaryHome home;

// The whole title of a window without a task. With one, the task's name and Qt's «[*]» placeholder
// go before it. windowTitle() returns the placeholder itself whether or not the mark is showing,
// so the expected titles contain it.
const QString Title = u"График скорости прямолинейного равноускоренного движения"_s;

// The look of a task on the screen, taken before saving and compared after opening. hidden is true
// only when the boxes of v0 and a are both concealed, so one box left uncovered counts as not
// hidden.
struct Shown {
    QImage picture;
    FieldTexts fields;
    bool hidden;
};

// A file that cannot be opened and an empty one both give an empty array, which is why
// failedSaveKeepsTheOldFile() checks that the old contents are not empty before it compares with
// them.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return only from this helper: a failure is recorded against the running
// test, but the caller goes on with its next line.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Drives a real MainWindow through its actions, buttons and events, while lambdas that write into
// the members below stand in for the warnings and the leaving question. Qt Test uses one object
// for every test function and data row: init() gives each run a new window, cleared settings and
// empty lists, but m_dir and the files in it last until the end, so a test must not count on a
// name being free there.
class TestTaskCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void savedTaskOpensAsItWasSaved();
    void titleNamesTheTaskAndMarksChanges();
    void leavingAsks_data();
    void leavingAsks();
    void newTaskEmptiesAndForgetsTheName();
    void realDialogs();
    void recentTasks();
    void droppedTaskOpens();
    void openingStopsARunningDrawingFirst();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void failedSaveKeepsTheOldFile();

private:
    Form1& form() const { return m_window->form(); }
    TaskCommands& tasks() const { return m_window->tasks(); }
    void click(const QString& name) {
        QTest::mouseClick(form().findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // Sets the box of every entry in Fields, so a text given as {} empties its box. tMax comes
    // first, v0 and a last. The lower end vMin is not among the typed texts and is set through
    // lowerEnd().
    void type(const FieldTexts& texts) {
        for (std::size_t i = 0; i < Fields.size(); ++i)
            form().fieldBoxes()[i]->setText(texts.*Fields[i].text);
    }
    // Axes, grid, two lines and the displacement under the first, v0 and a hidden.
    void makeTypicalTask() {
        // Set before the axes are drawn, so that they and the lines are drawn with the lower end
        // at -3. compareShown() checks it as vMin, and the test of a new task checks that it goes
        // back to AxisMin.
        form().lowerEnd().setValue(-3);
        type({u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"2"_s, u"0.5"_s});
        click(u"cmd1"_s);
        click(u"Command1"_s);
        click(u"cmd3"_s);
        // This line differs from the first in v0 and a alone: with v = v0 + a·t the first rises
        // from 2 to 7 over 10, and this one falls from 8 to 3, both within the axes. The comma has
        // to come back from the file as a comma.
        type({u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"8"_s, u"-0,5"_s});
        click(u"cmd3"_s);
        // The values come from the first line as it was drawn, since the boxes hold the second
        // line's by now.
        form().findChild<DisplacementMenu*>()->show(form().velocityLines().lines()[0].values,
                                                    {0, 4});
        click(u"Command2"_s);
    }
    Shown shown() const {
        return {form().findChild<PictureBox*>(u"pic1"_s)->composedSnapshot(), form().fieldTexts(),
                form().fieldBoxes()[4]->isConcealed() && form().fieldBoxes()[5]->isConcealed()};
    }
    // The pictures must match pixel for pixel, which also requires equal sizes. A mismatch returns
    // from this helper alone, with the test already marked as failed.
    void compareShown(const Shown& expected) const {
        const Shown now = shown();
        QVERIFY(now.picture == expected.picture);
        QCOMPARE(now.fields.tMax, expected.fields.tMax);
        QCOMPARE(now.fields.v0, expected.fields.v0);
        QCOMPARE(now.fields.a, expected.fields.a);
        QCOMPARE(now.fields.vMin, expected.fields.vMin);
        QCOMPARE(now.hidden, expected.hidden);
    }
    // Saves through «Сохранить задачу как…» with the dialog answering path.
    void saveAs(const QString& path) {
        // The chooser holds its own copy of path and ignores the kind of dialog. It stays set
        // after the save, until another is set or newWindow() replaces the window.
        tasks().setPathChooser([path](TaskCommands::DialogKind, const QString&) { return path; });
        tasks().saveAsAction().trigger();
    }
    // The new window is complete before the assignment destroys the old one, so for a moment both
    // exist. No path chooser is set here: realDialogs() relies on that to get Qt's dialogs.
    // m_warnings and m_askedAbout are not cleared, so what a test counts adds up over its windows.
    void newWindow() {
        m_window = std::make_unique<MainWindow>();
        tasks().setWarningReporter(
            [this](const QString& message, const QString&) { m_warnings << message; });
        tasks().setLeavingQuestion([this](const QString& name) {
            m_askedAbout << name;
            return m_answer;
        });
        form().setFailureReporter([](const QString&) {});
        m_window->show();
    }

    std::unique_ptr<MainWindow> m_window;
    QTemporaryDir m_dir;
    QStringList m_warnings;
    QStringList m_askedAbout;
    // init() leaves this as the previous run set it, so a test that expects the question sets the
    // answer first.
    TaskCommands::Leaving m_answer = TaskCommands::Leaving::Cancel;
    int m_ends = 0;
};

void TestTaskCommands::init() {
    // Nobody, who runs the unreadable and unwritable parts, passes through it.
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    // Cleared before newWindow(), so that the window does not start with settings from an earlier
    // test; recentTasks() begins by expecting a disabled menu.
    QSettings().clear();
    m_warnings.clear();
    m_askedAbout.clear();
    m_ends = 0;
    setEndHandler([this] { ++m_ends; });
    newWindow();
}

void TestTaskCommands::cleanup() {
    // The window is destroyed while the counting handler is still set. That handler captures this,
    // so it is then removed rather than left behind after the last test.
    m_window.reset();
    setEndHandler({});
}

void TestTaskCommands::savedTaskOpensAsItWasSaved() {
    makeTypicalTask();
    const Shown saved = shown();
    const QString path = m_dir.filePath(u"Задача 2.5.vgraph"_s);
    saveAs(path);
    QCOMPARE(m_warnings, QStringList());
    QCOMPARE(tasks().path(), path);
    // Written as typed in every field but the two hidden ones.
    const QByteArray file = contents(path);
    QVERIFY(file.contains("\"10\""));
    // 0.5 was typed for the first line and -0,5 is both the second line's and the one still in the
    // box, so the search covers the drawings as well as the fields. The quotes limit it to texts:
    // a plain number would not be found.
    QVERIFY(!file.contains("\"0.5\"") && !file.contains("\"-0,5\""));

    newWindow();
    tasks().open(path);
    compareShown(saved);
    // Only the last suffix is taken off, so the dot inside the name stays: «Задача 2.5.vgraph» is
    // shown as «Задача 2.5».
    QCOMPARE(m_window->windowTitle(), u"Задача 2.5[*] — "_s + Title);
    QVERIFY(!m_window->isWindowModified());
    QVERIFY2(form().findChild<DisplacementMenu*>()->layer().shading().has_value(),
             "the displacement is shown again");

    // Through the open dialog, into a window that shows something else: the same again.
    newWindow();
    type({u"5"_s, u"1"_s, u"5"_s, u"1"_s, {}, {}});
    click(u"cmd1"_s);
    QStringList suggested;
    // Gives a path for Open alone. Each call records its suggestion, so a size of 1 shows that the
    // dialog was asked for once. This window has opened nothing yet, but the suggestion must
    // already lie in the folder of the task used before.
    tasks().setPathChooser([&](TaskCommands::DialogKind kind, const QString& suggestion) {
        suggested << suggestion;
        return kind == TaskCommands::DialogKind::Open ? path : QString();
    });
    tasks().openAction().trigger();
    compareShown(saved);
    QCOMPARE(suggested.size(), 1);
    QCOMPARE(QFileInfo(suggested.first()).absolutePath(), m_dir.path());
}

void TestTaskCommands::titleNamesTheTaskAndMarksChanges() {
    QCOMPARE(m_window->windowTitle(), Title);
    type({u"10"_s, u"2"_s, u"10"_s, u"2"_s, {}, {}});
    QVERIFY2(!m_window->isWindowModified(), "no task, so no mark");
    const QString path = m_dir.filePath(u"Кинематика"_s);
    saveAs(path);
    // The chooser answered with a bare name, so it is the command that adds the extension here,
    // without help from a dialog.
    QCOMPARE(tasks().path(), path + u".vgraph"_s);
    QCOMPARE(m_window->windowTitle(), u"Кинематика[*] — "_s + Title);
    QVERIFY(!m_window->isWindowModified());

    // A field's text, a drawing, a clear and hiding each are a change.
    const std::function<void()> changes[] = {
        [this] { form().fieldBoxes()[0]->setText(u"12"_s); },
        [this] { click(u"cmd1"_s); },
        [this] { click(u"cmd2"_s); },
        [this] { click(u"Command2"_s); },
    };
    // The save at the end of each pass clears the mark, so the next change has to set it anew and
    // cannot pass on the strength of the one before.
    for (const auto& change : changes) {
        change();
        QVERIFY(m_window->isWindowModified());
        tasks().saveAction().trigger();
        QVERIFY(!m_window->isWindowModified());
    }
    // Undone back to what was saved, the task is as saved again; redone, it is changed again.
    click(u"Command3"_s);
    // This save fixes the state that undo must come back to; the axes drawn next are the single
    // step undone and redone.
    tasks().saveAction().trigger();
    click(u"cmd1"_s);
    QVERIFY(m_window->isWindowModified());
    form().undoAction().trigger();
    QVERIFY(!m_window->isWindowModified());
    form().redoAction().trigger();
    QVERIFY(m_window->isWindowModified());
    QCOMPARE(m_warnings, QStringList());
}

void TestTaskCommands::leavingAsks_data() {
    QTest::addColumn<bool>("task");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<TaskCommands::Leaving>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("savedChange");
    using L = TaskCommands::Leaving;
    // Cancel is the answer in the rows where no question is due: were it asked after all, the
    // leaving would be refused and both m_askedAbout and m_ends would differ from the row.
    QTest::newRow("no task") << false << true << L::Cancel << false << true << false;
    QTest::newRow("a task without changes") << true << false << L::Cancel << false << true << false;
    QTest::newRow("changes saved") << true << true << L::Save << true << true << true;
    QTest::newRow("changes let go") << true << true << L::Discard << true << true << false;
    QTest::newRow("cancelled") << true << true << L::Cancel << true << false << false;
}

// «Выход», its button and the close box alike.
void TestTaskCommands::leavingAsks() {
    QFETCH(bool, task);
    QFETCH(bool, changed);
    QFETCH(TaskCommands::Leaving, answer);
    QFETCH(bool, asked);
    QFETCH(bool, ends);
    QFETCH(bool, savedChange);
    m_answer = answer;
    const QString path = m_dir.filePath(u"уход.vgraph"_s);
    if (task)
        saveAs(path);
    // «Выход» is found by its place as the last item of the file menu, so an item added below it
    // would be triggered instead. The end handler only counts, so one window serves for all three
    // ways of leaving.
    const std::function<void()> leavings[] = {
        [this] { m_window->fileMenu().actions().constLast()->trigger(); },
        [this] { click(u"cmdExit"_s); },
        [this] { m_window->close(); },
    };
    for (const auto& leave : leavings) {
        // Each pass adds a digit, so the box holds 1, then 11, then 111, and the text differs from
        // whatever an earlier pass saved.
        if (changed)
            form().fieldBoxes()[0]->setText(form().fieldBoxes()[0]->text() + u'1');
        const QString typed = form().fieldBoxes()[0]->text();
        m_askedAbout.clear();
        m_ends = 0;
        leave();
        QCOMPARE(m_askedAbout, asked ? QStringList{u"уход"_s} : QStringList());
        QCOMPARE(m_ends, ends ? 1 : 0);
        // The quotes make the search match a whole text; without them a 1 would be found inside a
        // longer number. Rows without a task have no file of their own to look into.
        if (task && changed)
            QCOMPARE(contents(path).contains('"' + typed.toUtf8() + '"'), savedChange);
        if (answer == TaskCommands::Leaving::Discard)
            tasks().saveAction().trigger();
    }
}

void TestTaskCommands::newTaskEmptiesAndForgetsTheName() {
    makeTypicalTask();
    saveAs(m_dir.filePath(u"новая.vgraph"_s));
    // A change made after the save gives newAction() something to ask about. After Cancel the 11
    // must still be in the box.
    form().fieldBoxes()[0]->setText(u"11"_s);
    m_answer = TaskCommands::Leaving::Cancel;
    tasks().newAction().trigger();
    QCOMPARE(m_askedAbout, QStringList{u"новая"_s});
    QCOMPARE(form().fieldTexts().tMax, u"11"_s);

    m_answer = TaskCommands::Leaving::Discard;
    bool stepRan = false;
    // stepRan is captured by reference and must outlive the step: newAction() is triggered once
    // more below, and the window with its steps goes only in cleanup().
    tasks().addNewTaskStep([&] { stepRan = true; });
    tasks().newAction().trigger();
    QVERIFY(stepRan);
    QCOMPARE(form().lowerEnd().value(), AxisMin);
    QCOMPARE(tasks().path(), QString());
    QCOMPARE(m_window->windowTitle(), Title);
    for (const TextBox* field : form().fieldBoxes())
        QCOMPARE(field->text(), QString());
    const QImage picture = form().findChild<PictureBox*>(u"pic1"_s)->composedSnapshot();
    QCOMPARE(picture.pixelColor(picture.rect().center()), QColor(Qt::white));
    // As «Очистить все»: hidden fields stay hidden, empty.
    QVERIFY(form().fieldBoxes()[4]->isConcealed());
    // No task now: a change asks nothing.
    form().fieldBoxes()[0]->setText(u"3"_s);
    // The Discard above was a question too, so its entry is dropped before the last newAction() is
    // checked for asking nothing.
    m_askedAbout.clear();
    tasks().newAction().trigger();
    QCOMPARE(m_askedAbout, QStringList());
}

// Qt's own dialogs, as the user sees them: a name typed without its extension gets it, and the
// open dialog opens what it is given.
void TestTaskCommands::realDialogs() {
    QString title;
    // Set up before the trigger, because the trigger returns only once the dialog has closed; the
    // title is compared right after it.
    whenOpen<QFileDialog>(this, [&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        // fileNameEdit is the object name inside Qt's own file dialog, so this works with that
        // dialog and not with a native one. accept() is protected in QFileDialog but public in
        // QDialog, hence the cast; the call is virtual and still runs the file dialog's own
        // version.
        dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(m_dir.filePath(u"диалог"_s));
        static_cast<QDialog*>(dialog)->accept();
    });
    type({u"3"_s, u"1"_s, u"3"_s, u"1"_s, {}, {}});
    tasks().saveAsAction().trigger();
    QCOMPARE(title, u"Сохранить задачу"_s);
    const QString path = m_dir.filePath(u"диалог.vgraph"_s);
    QCOMPARE(tasks().path(), path);

    newWindow();
    whenOpen<QFileDialog>(this, [&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    tasks().openAction().trigger();
    QCOMPARE(title, u"Открыть задачу"_s);
    QCOMPARE(tasks().path(), path);
    QCOMPARE(form().fieldTexts().tMax, u"3"_s);
}

void TestTaskCommands::recentTasks() {
    QVERIFY(!tasks().recentMenu().isEnabled());
    const QString first = m_dir.filePath(u"первая.vgraph"_s);
    const QString second = m_dir.filePath(u"вторая.vgraph"_s);
    type({u"4"_s, u"1"_s, u"4"_s, u"1"_s, {}, {}});
    saveAs(first);
    type({u"6"_s, u"1"_s, u"6"_s, u"1"_s, {}, {}});
    saveAs(second);

    newWindow();
    QMenu& recent = tasks().recentMenu();
    QVERIFY(recent.isEnabled());
    QStringList items;
    for (const QAction* item : recent.actions())
        items << item->text();
    // The latest task comes first, and the number after & is its keyboard mnemonic. The item shows
    // just the file's name; the full path is in the tooltip.
    QCOMPARE(items, (QStringList{u"&1 вторая.vgraph"_s, u"&2 первая.vgraph"_s}));
    QCOMPARE(recent.actions().at(1)->toolTip(), nativePath(first));
    recent.actions().at(1)->trigger();
    QCOMPARE(form().fieldTexts().tMax, u"4"_s);
    QCOMPARE(recent.actions().constFirst()->text(), u"&1 первая.vgraph"_s);

    // A task gone from its place is told of and leaves the list.
    QVERIFY(QFile::remove(second));
    // Opening «первая» moved it to the front, so index 1, which was «первая» a moment ago, is now
    // the removed «вторая». The actions are fetched anew each time because the list changes with
    // each opening.
    recent.actions().at(1)->trigger();
    QCOMPARE(m_warnings.size(), 1);
    QVERIFY(m_warnings.first().contains(u"такого файла нет"_s));
    QCOMPARE(recent.actions().size(), 1);
}

void TestTaskCommands::droppedTaskOpens() {
    type({u"7"_s, u"1"_s, u"7"_s, u"1"_s, {}, {}});
    const QString path = m_dir.filePath(u"брошенная.vgraph"_s);
    saveAs(path);
    newWindow();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The path is offered as text as well, which a text box would take by itself. The drop is made
    // on a field to show that opening wins: the box must end with the task's 7, not with the path.
    data.setText(path);
    TextBox* field = form().fieldBoxes()[2];
    const QPoint at = field->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    // Waits, so the opening may also happen from the event loop after the drop event has been
    // handled.
    QTRY_COMPARE(tasks().path(), path);
    QCOMPARE(field->text(), u"7"_s);

    // Anything else dropped on a field lands there as before.
    QMimeData text;
    text.setText(u"42"_s);
    QDragEnterEvent textEnter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &textEnter);
    QVERIFY(textEnter.isAccepted());
    QMimeData picture;
    picture.setUrls({QUrl::fromLocalFile(m_dir.filePath(u"рисунок.png"_s))});
    QDragEnterEvent pictureEnter(QPoint(5, 5), Qt::CopyAction, &picture, Qt::LeftButton,
                                 Qt::NoModifier);
    // Sent to the window itself, where no text box can take it: a file that is not a task must be
    // left unaccepted.
    QApplication::sendEvent(m_window.get(), &pictureEnter);
    QVERIFY(!pictureEnter.isAccepted());
}

void TestTaskCommands::openingStopsARunningDrawingFirst() {
    type({u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"1"_s, u"0.5"_s});
    click(u"cmd1"_s);
    click(u"cmd3"_s);
    const Shown saved = shown();
    const QString path = m_dir.filePath(u"во время.vgraph"_s);
    saveAs(path);

    newWindow();
    // A long axis and a small a make a drawing that is still running when the timer below fires:
    // 1000 along t, with v rising only from 0 to 5.
    type({u"1000"_s, u"100"_s, u"10"_s, u"2"_s, u"0"_s, u"0.005"_s});
    bool ranDuring = false;
    // The timer can fire inside the click on cmd3 only because the drawing lets events through.
    // open() is thus called from within a running drawing.
    QTimer::singleShot(0, this, [&] {
        ranDuring = RunningDrawings() > 0;
        tasks().open(path);
    });
    click(u"cmd3"_s);
    // Without this check the test could pass with the line already finished and show nothing about
    // stopping it.
    QVERIFY(ranDuring);
    QTRY_COMPARE(tasks().path(), path);
    QCOMPARE(RunningDrawings(), 0);
    compareShown(saved);
    QVERIFY2(!m_window->isWindowModified(), "the task shown counts as a change of the user's");
}

void TestTaskCommands::badFilesChangeNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << u"пустая.vgraph"_s << QByteArray() << u"файл пуст."_s;
    QTest::newRow("truncated") << u"обрывок.vgraph"_s
                               << QByteArray(R"({"application": "velocity-graph", "vers)")
                               << u"текст обрывается или не читается с байта"_s;
    // The length is given because the third byte is zero: taken as a C string, the array would end
    // after two bytes.
    QTest::newRow("random bytes") << u"шум.vgraph"_s << QByteArray("\xff\xfe\x00\x13\x88\x01", 6)
                                  << u"это не файл задачи или он испорчен"_s;
    QTest::newRow("a huge number")
        << u"число.vgraph"_s
        << QByteArray(R"({"application": "velocity-graph", "version": "1.0", "fields": )"
                      R"({"tMax": 1e308, "tStep": "", "vMax": "", "vStep": "", "v0": "", )"
                      R"("a": ""}, "initialValuesHidden": false, "drawings": []})")
        << u"в ключе «fields.tMax» ожидается текст поля, а там число"_s;
    QTest::newRow("a wrong type")
        << u"тип.vgraph"_s
        << QByteArray(R"({"application": "velocity-graph", "version": "1.0", "fields": )"
                      R"({"tMax": "", "tStep": "", "vMax": "", "vStep": "", "v0": "", )"
                      R"("a": ""}, "initialValuesHidden": 1, "drawings": []})")
        << u"«initialValuesHidden»"_s;
    // The list is cut off without its closing brackets and is longer than MostTaskBytes, so the
    // expected reason appears only if the size is judged before the text is parsed.
    QTest::newRow("a billion drawings")
        << u"миллиард.vgraph"_s
        << QByteArray(R"({"application": "velocity-graph", "version": "1.0", "drawings": [)") +
               QByteArray(MostTaskBytes, '1')
        << u"файл слишком велик для задачи"_s;
    QTest::newRow("a folder") << u"папка.vgraph"_s << QByteArray() << u"это папка"_s;
    QTest::newRow("no such file") << u"нет.vgraph"_s << QByteArray() << u"такого файла нет"_s;
    QTest::newRow("not readable") << u"закрытая.vgraph"_s << QByteArray("{}")
                                  << u"нет права читать этот файл"_s;
}

void TestTaskCommands::badFilesChangeNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(name);
    // The name of the row chooses the preparation: a folder is made, a missing file is left
    // unmade, and the rest are written. For the first two bytes is unused.
    if (name == u"папка.vgraph")
        QVERIFY(QDir(m_dir.path()).mkdir(name));
    else if (name != u"нет.vgraph")
        writeFile(path, bytes);
    if (name == u"закрытая.vgraph")
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);

    makeTypicalTask();
    const QString open = m_dir.filePath(u"открытая.vgraph"_s);
    saveAs(open);
    const Shown before = shown();
    {
        // Held for the opening alone, since permission bits do not stop a superuser from reading;
        // the checks after the block run as the test's own user again.
        const Unprivileged nobody;
        tasks().open(path);
    }
    QCOMPARE(m_warnings.size(), 1);
    QVERIFY2(m_warnings.first().startsWith(u"Не удалось открыть задачу «"_s + nativePath(path) +
                                           u"»: "_s),
             qPrintable(m_warnings.first()));
    QVERIFY2(m_warnings.first().contains(reason), qPrintable(m_warnings.first()));
    compareShown(before);
    QCOMPARE(tasks().path(), open);
    QVERIFY(!m_window->isWindowModified());
}

// Writing goes to a file of its own, which replaces the old one only once it is whole: a save
// that fails leaves the old file as it was, and the window keeps its task and its mark.
void TestTaskCommands::failedSaveKeepsTheOldFile() {
    const QString folder = m_dir.filePath(u"только чтение"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u"/задача.vgraph"_s;
    type({u"10"_s, u"2"_s, u"10"_s, u"2"_s, {}, {}});
    saveAs(path);
    const QByteArray old = contents(path);
    QVERIFY(!old.isEmpty());
    // The folder is closed to writing, not the file: the new file can then neither be created
    // beside the old one nor take its place. The mode is put back at the end, so that the
    // temporary folder can be removed with what is in it.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    form().fieldBoxes()[0]->setText(u"20"_s);
    {
        const Unprivileged nobody;
        tasks().saveAction().trigger();
    }
    QCOMPARE(m_warnings.size(), 1);
    QVERIFY2(m_warnings.first().startsWith(u"Не удалось сохранить задачу в файл «"_s +
                                           nativePath(path) + u"»: "_s),
             qPrintable(m_warnings.first()));
    QCOMPARE(contents(path), old);
    QVERIFY(m_window->isWindowModified());
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

QTEST_MAIN(TestTaskCommands)
#include "tst_taskcommands.moc"
