// A typical task (axes, grid, two lines, the displacement) opened from its file and shown, beside
// the same picture drawn by clicking the buttons, in one run.
#include "measure.h"
#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "window/form1.h"
#include "window/graph/displacement/displacementmenu.h"
#include "window/mainwindow/mainwindow.h"
#include "window/task/formtask.h"
#include "window/task/taskcommands.h"
#include "window/task/taskfile.h"

#include <cstdio>
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <string_view>

namespace {

// The name must be the object name of a button inside the form, because the found pointer is used
// unchecked. QPushButton::click() fires the button directly, with no mouse event or position
// involved.
void click(Form1& form, const char* name) {
    form.findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

// Fields sets the order for both sides: entry i picks the member of texts through its member
// pointer and the box at index i, so fieldBoxes() must follow the order of Fields.
void type(Form1& form, const FieldTexts& texts) {
    for (std::size_t i = 0; i < Fields.size(); ++i)
        form.fieldBoxes()[i]->setText(texts.*Fields[i].text);
}

// The typical use with a second line and the displacement under the first, as a user clicks it.
void drawByHand(Form1& form) {
    type(form, {QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("10"),
                QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0.5")});
    click(form, "cmd1");
    click(form, "Command1");
    click(form, "cmd3");
    // Only the last two texts differ from the first set (2 becomes 8, 0.5 becomes -0.5), so the
    // next cmd3 adds a second line.
    type(form, {QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("10"),
                QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("-0.5")});
    click(form, "cmd3");
    form.findChild<DisplacementMenu*>()->show(form.velocityLines().lines().front().values, {0, 4});
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    bool quick = false;
    for (int i = 1; i < argc; ++i)
        quick = quick || std::string_view(argv[i]) == "--quick";
    MainWindow window;
    Form1& form = window.form();
    TaskCommands& tasks = window.tasks();
    form.setFailureReporter(
        [](const QString& message) { std::fprintf(stderr, "failure: %s\n", qPrintable(message)); });
    tasks.setWarningReporter([](const QString& message, const QString&) {
        std::fprintf(stderr, "warning: %s\n", qPrintable(message));
    });
    // Answered at once, so that newTask() in the loop can drop the drawn picture with no user
    // present.
    tasks.setLeavingQuestion([](const QString&) { return TaskCommands::Leaving::Discard; });
    window.show();
    // Until the window is exposed, repaint() paints nothing and the timings below would miss the
    // painting.
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto& pic1 = *form.findChild<PictureBox*>(QStringLiteral("pic1"));

    // Deletes the folder when main returns, so it has to outlive the loop, which opens the file in
    // each pass.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("typical.vgraph"));
    drawByHand(form);
    if (!saveTask(taskOf(form), path).isEmpty())
        return 1;
    // The picture drawn by hand is the reference for every opening.
    const QImage saved = pic1.composedSnapshot();

    // Each timed from a cleared window to the picture painted on the screen.
    const int runs = quick ? 1 : 51;
    std::vector<double> openMs;
    std::vector<double> handMs;
    for (int pass = 0; pass < runs; ++pass) {
        tasks.newTask();
        // Handles the events left by clearing before the clock starts, so that their cost stays
        // out of the figure.
        QCoreApplication::processEvents();
        const Clock::time_point opening = Clock::now();
        tasks.open(path);
        // Paints before returning, where update() would only queue it past the end of the timing.
        pic1.repaint();
        openMs.push_back(msBetween(opening, Clock::now()));
        // Compared after the clock was read, so the snapshot adds nothing to openMs.
        if (pic1.composedSnapshot() != saved) {
            std::fprintf(stderr, "the opened task shows another picture\n");
            return 1;
        }

        tasks.newTask();
        QCoreApplication::processEvents();
        const Clock::time_point clicking = Clock::now();
        drawByHand(form);
        pic1.repaint();
        handMs.push_back(msBetween(clicking, Clock::now()));
    }
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("task_bytes: %lld\n", QFileInfo(path).size());
    figure("task_open_ms", median(openMs));
    figure("task_by_hand_ms", median(handMs));
    // Ratio of the two medians, not a median of ratios per pass: 30 ms against 60 ms gives 0.5,
    // and below 1 opening is the faster.
    figure("task_open_ratio", median(openMs) / median(handMs));
    return 0;
}
