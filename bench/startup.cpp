// Start-up of the program beside the smallest Qt Widgets program, in one run: the time from exec
// until the window is shown and first painted, and the resident memory then; medians of
// alternate starts. --against PROGRAM starts another build of the program in turn with them and
// reports its figures beside ours.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <string_view>
#include <vector>

namespace {

struct Start {
    double showMs;    // until show() returned
    double paintedMs; // until the first paint was done: what a user sees
    double rssKb;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The child reports its times on the same clock (see diagnostics/startupreport.h).
long long steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<Start> start(const QString& program, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    const long long startedAt = steadyNanoseconds();
    process.start(program, {});
    QByteArray output;
    while (!output.contains('\n') && process.waitForReadyRead(30000))
        output += process.readAllStandardOutput();
    process.waitForFinished(30000);
    const QList<QByteArray> words = output.trimmed().split(' ');
    bool rssOk = false, showOk = false, paintedOk = false;
    const double rssKb = words.value(1).toDouble(&rssOk);
    const long long shownAt = words.value(2).toLongLong(&showOk);
    const long long paintedAt = words.value(3).toLongLong(&paintedOk);
    if (words.value(0) != "shown" || !rssOk || !showOk || !paintedOk || rssKb <= 0 ||
        shownAt < startedAt || paintedAt < shownAt) {
        std::fprintf(stderr, "%s did not report its window: %s\n%s\n", qPrintable(program),
                     output.constData(), process.readAllStandardError().constData());
        return std::nullopt;
    }
    return Start{double(shownAt - startedAt) / 1e6, double(paintedAt - startedAt) / 1e6, rssKb};
}

struct Series {
    std::vector<double> ours, minimal, ratio, against, againstRatio;
    void add(double oursValue, double minimalValue, std::optional<double> againstValue) {
        ours.push_back(oursValue);
        minimal.push_back(minimalValue);
        ratio.push_back(oursValue / minimalValue);
        if (againstValue) {
            against.push_back(*againstValue);
            againstRatio.push_back(*againstValue / minimalValue);
        }
    }
    void print(const char* name, const char* unit, double scale) const {
        std::printf("%s_%s: %.3f\n", name, unit, median(ours) * scale);
        std::printf("%s_minimal_%s: %.3f\n", name, unit, median(minimal) * scale);
        std::printf("%s_ratio: %.3f\n", name, median(ratio));
        if (against.empty())
            return;
        std::printf("%s_against_%s: %.3f\n", name, unit, median(against) * scale);
        std::printf("%s_against_ratio: %.3f\n", name, median(againstRatio));
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    bool quick = false;
    QString against;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--quick")
            quick = true;
        else if (argument == "--against" && i + 1 < argc)
            against = QString::fromLocal8Bit(argv[++i]);
    }
    const int rounds = quick ? 1 : 21;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Offscreen's own screen (800 × 800) is narrower than the window, which would open smaller.
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=" VELOCITY_LARGE_SCREEN));
    environment.insert(QStringLiteral("VELOCITY_GRAPH_REPORT_STARTUP"), QStringLiteral("1"));
    const QString program = QStringLiteral(VELOCITY_GRAPH_PROGRAM);
    const QString minimal = QStringLiteral(VELOCITY_MINIMAL_WINDOW);

    QStringList programs{program, minimal};
    if (!against.isEmpty())
        programs << against;
    Series show, painted, rss;
    // The first round warms the file cache and fontconfig's cache and is not counted. The order
    // turns round by round so that no program always starts right after another.
    for (int round = quick ? 1 : 0; round <= rounds; ++round) {
        std::vector<Start> starts(programs.size());
        for (qsizetype i = 0; i < programs.size(); ++i) {
            const qsizetype which = (i + round) % programs.size();
            const std::optional<Start> started = start(programs[which], environment);
            if (!started)
                return 1;
            starts[which] = *started;
        }
        if (round == 0)
            continue;
        const auto add = [&starts](Series& series, double Start::*value) {
            series.add(starts[0].*value, starts[1].*value,
                       starts.size() > 2 ? std::optional<double>(starts[2].*value) : std::nullopt);
        };
        add(show, &Start::showMs);
        add(painted, &Start::paintedMs);
        add(rss, &Start::rssKb);
    }
    std::printf("platform: %s\n", qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"))));
    std::printf("starts: %d of each\n", rounds);
    show.print("startup_show", "ms", 1);
    painted.print("startup", "ms", 1);
    rss.print("startup_rss", "mb", 1.0 / 1024);
    return 0;
}
