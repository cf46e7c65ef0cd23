// Start-up of the program beside the smallest Qt Widgets program, in one run: the time from exec
// until the window is shown and first painted, and the resident memory then; medians of
// alternate starts.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <QCoreApplication>
#include <QProcess>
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
    std::vector<double> ours, minimal, ratio;
    void add(double oursValue, double minimalValue) {
        ours.push_back(oursValue);
        minimal.push_back(minimalValue);
        ratio.push_back(oursValue / minimalValue);
    }
    void print(const char* name, const char* unit, double scale) const {
        std::printf("%s_%s: %.3f\n", name, unit, median(ours) * scale);
        std::printf("%s_minimal_%s: %.3f\n", name, unit, median(minimal) * scale);
        std::printf("%s_ratio: %.3f\n", name, median(ratio));
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    bool quick = false;
    for (int i = 1; i < argc; ++i)
        quick = quick || std::string_view(argv[i]) == "--quick";
    const int rounds = quick ? 1 : 21;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Offscreen's own screen (800 × 800) is narrower than the window, which would open smaller.
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=" VELOCITY_LARGE_SCREEN));
    environment.insert(QStringLiteral("VELOCITY_GRAPH_REPORT_STARTUP"), QStringLiteral("1"));
    const QString program = QStringLiteral(VELOCITY_GRAPH_PROGRAM);
    const QString minimal = QStringLiteral(VELOCITY_MINIMAL_WINDOW);

    Series show, painted, rss;
    // The first pair warms the file cache and fontconfig's cache and is not counted. The order
    // alternates so that neither program always starts right after the other.
    for (int round = quick ? 1 : 0; round <= rounds; ++round) {
        const bool programFirst = round % 2 == 0;
        const std::optional<Start> first = start(programFirst ? program : minimal, environment);
        const std::optional<Start> second = start(programFirst ? minimal : program, environment);
        if (!first || !second)
            return 1;
        const Start& ours = programFirst ? *first : *second;
        const Start& theirs = programFirst ? *second : *first;
        if (round == 0)
            continue;
        show.add(ours.showMs, theirs.showMs);
        painted.add(ours.paintedMs, theirs.paintedMs);
        rss.add(ours.rssKb, theirs.rssKb);
    }
    std::printf("platform: %s\n", qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"))));
    std::printf("starts: %d of each\n", rounds);
    show.print("startup_show", "ms", 1);
    painted.print("startup", "ms", 1);
    rss.print("startup_rss", "mb", 1.0 / 1024);
    return 0;
}
