// Soak run, not part of CTest: random clicks with random field texts in the real window,
// offscreen, some arriving during drawings; fails when resident memory keeps growing.
#include "runtime/events.h"
#include "runtime/leakcheck.h"
#include "runtime/textbox.h"
#include "window/form1.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <random>

namespace {

// Resident memory in kB, as the kernel counts it.
long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression vmRss(QStringLiteral("^VmRSS:\\s+(\\d+) kB"),
                                   QRegularExpression::MultilineOption);
    const auto match = vmRss.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

class Soak {
public:
    explicit Soak(unsigned seed)
        : m_random(seed) {}

    // A text for the field: mostly a number in a range that keeps every drawing short (tMax and
    // vMax up to 50, label steps from 0.1), sometimes one of the texts a pupil should not type.
    QString textFor(QString FieldTexts::*field) {
        static const QStringList anywhere{QString(),
                                          QStringLiteral("  "),
                                          QStringLiteral("-"),
                                          QStringLiteral("."),
                                          QStringLiteral(",5"),
                                          QStringLiteral("1e999"),
                                          QStringLiteral("nan"),
                                          QString(400, u'9'),
                                          QStringLiteral("\u22125"),
                                          QStringLiteral("-0"),
                                          QStringLiteral("1,5.3"),
                                          QStringLiteral("\u0661\uFF12"),
                                          QStringLiteral("3\n4"),
                                          QStringLiteral("\u00012")};
        // Loop bounds that stay short only where they cannot set a loop's length.
        static const QStringList stepsAndValues{QStringLiteral("32767.5"),
                                                QStringLiteral("-32768.5"), QStringLiteral("0.4")};
        if (chance(0.15))
            return pick(anywhere);
        const bool bound = field == &FieldTexts::tMax || field == &FieldTexts::vMax;
        if (!bound && chance(0.1))
            return pick(stepsAndValues);
        std::uniform_real_distribution<double> range =
            field == &FieldTexts::tStep   ? uniform(0.1, 10)
            : field == &FieldTexts::vStep ? uniform(-5, 10)
            : bound                       ? uniform(-5, 50)
                                          : uniform(-20, 20);
        const double value = range(m_random);
        const int decimals = std::uniform_int_distribution<int>(0, 3)(m_random);
        QString text = QString::number(value, 'f', decimals);
        if (chance(0.3))
            text.replace(u'.', u',');
        return text;
    }

    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

private:
    static std::uniform_real_distribution<double> uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high);
    }
    QString pick(const QStringList& texts) { return texts[below(int(texts.size()))]; }

    std::mt19937 m_random;
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long clicks = argc > 1 ? std::atol(argv[1]) : 100'000;
    const unsigned seed = argc > 2 ? unsigned(std::atol(argv[2])) : 1;
    constexpr long Warmup = 1'000;
    constexpr long AllowedGrowthKilobytes = 10 * 1024;

    // End would leave the process; the soak leaves cmdExit out and only counts what else ends.
    long ends = 0;
    setEndHandler([&] { ++ends; });
    Form1 form;
    long warnings = 0;
    form.setFailureReporter([&](const QString&) { ++warnings; });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 2;

    const QStringList buttonNames{QStringLiteral("cmd1"),     QStringLiteral("cmd2"),
                                  QStringLiteral("cmd3"),     QStringLiteral("cmd4"),
                                  QStringLiteral("cmd5"),     QStringLiteral("Command1"),
                                  QStringLiteral("Command2"), QStringLiteral("Command3")};
    const FieldBoxes& fields = form.fieldBoxes();
    QList<QPushButton*> buttons;
    for (const QString& name : buttonNames)
        buttons << form.findChild<QPushButton*>(name);

    Soak soak(seed);
    long done = 0;
    long nested = 0;
    long residentAfterWarmup = 0;
    long highest = 0;
    const auto started = std::chrono::steady_clock::now();
    const auto click = [&](QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        ++done;
    };
    for (long i = 0; i < clicks; ++i) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (soak.chance(0.3))
                fields[i]->setText(soak.textFor(Fields[i].text));
        QPushButton* const button = buttons[soak.below(int(buttons.size()))];
        // Some clicks are due at once and wait for the event loop, so that one inside a drawing
        // runs nested in it, as a click during a drawing does.
        if (soak.chance(0.2)) {
            ++nested;
            QTimer::singleShot(std::chrono::milliseconds(1), Qt::PreciseTimer, &form,
                               [&, button] { click(button); });
        } else {
            click(button);
        }
        if (i + 1 == Warmup) {
            QCoreApplication::processEvents();
            residentAfterWarmup = residentKilobytes();
        }
        if ((i + 1) % 10'000 == 0) {
            const long resident = residentKilobytes();
            highest = std::max(highest, resident);
            std::printf("%7ld clicks: VmRSS %ld kB\n", i + 1, resident);
            std::fflush(stdout);
        }
    }
    // The last timed clicks run here.
    while (done < clicks)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const long resident = residentKilobytes();
    highest = std::max(highest, resident);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const long growth = highest - residentAfterWarmup;
    std::printf("%ld clicks (%ld of them timed, to run nested) in %.0f s, seed %u: %ld warnings, "
                "%ld ends\nVmRSS after %ld clicks %ld kB, at the end %ld kB, highest %ld kB: "
                "growth %ld kB\n",
                done, nested, seconds, seed, warnings, ends, Warmup, residentAfterWarmup, resident,
                highest, growth);
    // While the window still lives, so that only what nothing refers to any more counts. A leak
    // ends the process here, with its report on stderr.
    std::fflush(stdout);
    CheckLeaksBeforeLeaving();
    if constexpr (CanCheckLeaks)
        std::printf("leak check: no leaks\n");
    return growth < AllowedGrowthKilobytes && ends == 0 ? 0 : 1;
}
