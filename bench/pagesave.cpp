// Times saving a typical worksheet's PDF whole, as the save command writes it, and its size;
// --against PROGRAM runs another build of this file in turn with it and reports the ratios;
// --write FILE saves the page (or, named .svg, the picture) there once, to be looked at;
// --displacement shows the line's displacement from 0 to 8 s on it first (passed on to --against).
#include "measure.h"
#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "window/form1.h"
#include "window/graph/displacement/displacementmenu.h"
#include "window/graph/velocitylines.h"
#include "window/picture/pagedrawing.h"
#include "window/picture/picturefile.h"
#include "window/picture/picturepage.h"

#include <cstdio>
#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Saved {
    double ms = 0;
    qint64 bytes = 0;
};

// The axes, the grid and one line, each from its button, as a worksheet has them.
void drawTypicalWorksheet(Form1& form) {
    const QStringList names{u"txt2"_s, u"txt3"_s, u"txt5"_s, u"txt6"_s, u"txt7"_s, u"txt8"_s};
    const QStringList texts{u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"2"_s, u"0.5"_s};
    for (qsizetype i = 0; i < texts.size(); ++i)
        form.findChild<TextBox*>(names[i])->setText(texts[i]);
    for (const char16_t* button : {u"cmd2", u"cmd1", u"Command1", u"cmd3"})
        QTest::mouseClick(form.findChild<QPushButton*>(QString::fromUtf16(button)), Qt::LeftButton);
}

Saved timedSaves(Form1& form, int runs) {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"page.pdf"_s);
    const auto& pic1 = *form.findChild<PictureBox*>(u"pic1"_s);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        const PagePicture page = TakePagePicture(pic1, form.drawingRecord(), form.velocityLines());
        if (!savePicture(page, path, pageHeadingOf(form)).isEmpty())
            return {};
        times.push_back(msBetween(start, Clock::now()));
    }
    return {median(times), QFileInfo(path).size()};
}

// The figures another build printed, or none when it failed.
std::optional<Saved> savedBy(const QString& program, int runs, bool displacement) {
    QProcess other;
    QStringList arguments{u"--runs"_s, QString::number(runs)};
    if (displacement)
        arguments << u"--displacement"_s;
    other.start(program, arguments);
    if (!other.waitForFinished(600000) || other.exitCode() != 0)
        return std::nullopt;
    const QString out = QString::fromUtf8(other.readAllStandardOutput());
    const auto value = [&out](const QString& name) {
        return QRegularExpression(name + u": ([0-9.]+)"_s).match(out).captured(1).toDouble();
    };
    return Saved{value(u"page_save_ms"_s), qint64(value(u"page_save_bytes"_s))};
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 5;
    QString against, written;
    bool displacement = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--quick")
            runs = 1;
        else if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--against" && i + 1 < argc)
            against = QString::fromLocal8Bit(argv[++i]);
        else if (argument == "--write" && i + 1 < argc)
            written = QString::fromLocal8Bit(argv[++i]);
        else if (argument == "--displacement")
            displacement = true;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Form1 form;
    form.setFailureReporter(
        [](const QString& message) { std::fprintf(stderr, "failure: %s\n", qPrintable(message)); });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    drawTypicalWorksheet(form);
    if (displacement)
        form.findChild<DisplacementMenu*>()->show(form.velocityLines().last()->values, {0, 8});
    if (!written.isEmpty()) {
        const auto& pic1 = *form.findChild<PictureBox*>(u"pic1"_s);
        return savePicture(TakePagePicture(pic1, form.drawingRecord(), form.velocityLines()),
                           written, pageHeadingOf(form))
                       .isEmpty()
                   ? 0
                   : 1;
    }
    if (against.isEmpty()) {
        const Saved saved = timedSaves(form, runs);
        figure("page_save_ms", saved.ms);
        figure("page_save_bytes", double(saved.bytes));
        return saved.bytes > 0 ? 0 : 1;
    }
    // In turns, so that whatever else loads the machine meanwhile weighs on both alike.
    std::vector<double> own, theirs;
    Saved ownLast, theirLast;
    for (int round = 0; round < 5; ++round) {
        ownLast = timedSaves(form, runs);
        const std::optional<Saved> other = savedBy(against, runs, displacement);
        if (ownLast.bytes == 0 || !other) {
            std::fprintf(stderr, "a save failed\n");
            return 1;
        }
        theirLast = *other;
        own.push_back(ownLast.ms);
        theirs.push_back(other->ms);
    }
    figure("page_save_ms", median(own));
    figure("page_save_against_ms", median(theirs));
    figure("page_save_time_ratio", median(own) / median(theirs));
    figure("page_save_bytes", double(ownLast.bytes));
    figure("page_save_against_bytes", double(theirLast.bytes));
    figure("page_save_size_ratio", double(ownLast.bytes) / double(theirLast.bytes));
    return 0;
}
