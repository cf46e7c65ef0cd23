// Times Undo and Redo of a typical picture in the real window (of its line, and of «Очистить все»
// after it) beside replaying its record off screen, and measures the memory 100 steps hold, of a
// typical session and of one whose every step keeps its pixels; --quick runs each once and asserts
// nothing.
#include "measure.h"
#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "window/document/undohistory.h"
#include "window/form1.h"

#include <cstdio>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class UndoBench {
public:
    explicit UndoBench(Form1& form)
        : m_form(form)
        , m_pic1(*form.findChild<PictureBox*>(u"pic1"_s)) {
        form.setFailureReporter([](const QString&) {});
    }

    void type(const QStringList& texts) {
        const QStringList names{u"txt2"_s, u"txt3"_s, u"txt5"_s, u"txt6"_s, u"txt7"_s, u"txt8"_s};
        for (qsizetype i = 0; i < texts.size(); ++i)
            m_form.findChild<TextBox*>(names[i])->setText(texts[i]);
    }
    void click(const QString& name) {
        QTest::mouseClick(m_form.findChild<QPushButton*>(name), Qt::LeftButton);
    }

    int run(bool quick) {
        const int runs = quick ? 1 : 51;
        type({u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"2"_s, u"0.5"_s});
        for (const QString& button : {u"cmd1"_s, u"Command1"_s, u"cmd3"_s})
            click(button);
        const DrawingRecord typical = m_form.drawingRecord();
        std::vector<double> undos, redos, replays;
        for (int run = 0; run < runs; ++run) {
            Clock::time_point start = Clock::now();
            m_form.undoAction().trigger();
            undos.push_back(msBetween(start, Clock::now()));
            start = Clock::now();
            m_form.redoAction().trigger();
            redos.push_back(msBetween(start, Clock::now()));
            // The same picture drawn again off screen, on an area like pic1: the limit.
            PictureBox area;
            area.setFont(m_pic1.font());
            area.resize(m_pic1.size());
            start = Clock::now();
            Replay(typical, area);
            replays.push_back(msBetween(start, Clock::now()));
        }
        figure("undo_typical_ms", median(undos));
        figure("redo_typical_ms", median(redos));
        // «Очистить все» taken back: the whole picture drawn again, and the six texts.
        click(u"cmd5"_s);
        std::vector<double> wholeUndos;
        for (int run = 0; run < runs; ++run) {
            const Clock::time_point start = Clock::now();
            m_form.undoAction().trigger();
            wholeUndos.push_back(msBetween(start, Clock::now()));
            m_form.redoAction().trigger();
        }
        m_form.undoAction().trigger();
        figure("undo_clear_all_typical_ms", median(wholeUndos));
        figure("replay_typical_ms", median(replays));
        figure("undo_over_replay", median(undos) / median(replays));

        session(quick ? 10 : 100, false);
        session(quick ? 3 : 100, true);
        return 0;
    }

private:
    // Steps of lines, erasings, axes, grids and clears in turn; `costly` axes of 20000 labels
    // under each, so that every step keeps its pixels.
    void session(int steps, bool costly) {
        const long before = statusKilobytes("VmRSS");
        click(u"cmd2"_s);
        if (costly) {
            type({u"20000"_s, u"1"_s, u"10"_s, u"2"_s});
            click(u"cmd1"_s);
        }
        const QString buttons[] = {u"cmd3"_s, u"cmd1"_s, u"cmd4"_s, u"Command1"_s, u"cmd3"_s};
        for (int step = 0; step < steps; ++step) {
            const QString v0 = QString::number(step % 7);
            const QString a = QString::number(0.1 * (step % 5), 'g', 3);
            type({u"10"_s, u"2"_s, u"10"_s, u"2"_s, v0, a});
            const QString& button = buttons[step % std::size(buttons)];
            // Every twentieth a clear, as a lesson's pictures come and go.
            click(!costly && step % 20 == 19 ? u"cmd5"_s : button);
        }
        const UndoHistory& history = m_form.undoHistory();
        const char* name = costly ? "costly" : "typical";
        std::printf("%s_session_steps: %zu\n", name, history.steps());
        figure(costly ? "costly_session_history_mb" : "typical_session_history_mb",
               double(history.bytes()) / (1 << 20));
        figure(costly ? "costly_session_rss_growth_mb" : "typical_session_rss_growth_mb",
               double(statusKilobytes("VmRSS") - before) / 1024);
        if (!costly)
            return;
        // A step back to pixels kept, beside drawing its record again.
        const DrawingRecord record = m_form.drawingRecord();
        const Clock::time_point start = Clock::now();
        m_form.undoAction().trigger();
        figure("undo_costly_ms", msBetween(start, Clock::now()));
        PictureBox area;
        area.setFont(m_pic1.font());
        area.resize(m_pic1.size());
        const Clock::time_point replayStart = Clock::now();
        Replay(record, area);
        figure("replay_costly_ms", msBetween(replayStart, Clock::now()));
    }

    Form1& m_form;
    PictureBox& m_pic1;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool quick = argc > 1 && QByteArray(argv[1]) == "--quick";
    Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    return UndoBench(form).run(quick);
}
