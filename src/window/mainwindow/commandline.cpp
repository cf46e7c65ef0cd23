/*
 * Turns the arguments into a CommandLine value and prints its message, leaving it to the caller to
 * open the window or exit. systemMessageLanguage gives the language that readCommandLine picks its
 * texts by; the result then goes to printMessage, which chooses the stream from the exit status.
 * Status 2 marks a command line that could not be accepted.
 */
#include "window/mainwindow/commandline.h"

#include "window/mainwindow/about.h"

#include <cstdio>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QLocale>

namespace {

// One set per language, filled by position, so a new text goes in the same place in both. All but
// help carry a %1 to fill in.
struct Texts {
    const char16_t* help;
    const char16_t* unknownOption;
    const char16_t* tooManyTasks;
    const char16_t* otherError;
};

// The help is written out here rather than by Qt, whose own words would follow the catalogue
// installed for the window (always Russian), not the user's language.
constexpr Texts Russian{
    u"Использование: velocity-graph [ПАРАМЕТР] [ЗАДАЧА]\n"
    u"Строит график зависимости скорости от времени, v = v0 + a·t, для прямолинейного\n"
    u"равноускоренного движения. ЗАДАЧА — файл задачи (.vgraph), который откроется в окне.\n"
    u"\n"
    u"  -h, --help     показать эту справку и выйти\n"
    u"  -v, --version  показать версию и выйти\n",
    u"velocity-graph: неизвестный параметр «%1»\nСправка: velocity-graph --help\n",
    u"velocity-graph: можно открыть только одну задачу, а названо %1\n"
    u"Справка: velocity-graph --help\n",
    u"velocity-graph: %1\nСправка: velocity-graph --help\n",
};

constexpr Texts English{
    u"Usage: velocity-graph [OPTION] [TASK]\n"
    u"Draws the graph of velocity against time, v = v0 + a·t, for straight-line motion with\n"
    u"constant acceleration. TASK is a task file (.vgraph) to open in the window.\n"
    u"\n"
    u"  -h, --help     show this help and exit\n"
    u"  -v, --version  show the version and exit\n",
    u"velocity-graph: unknown option '%1'\nTry 'velocity-graph --help' for more information.\n",
    u"velocity-graph: only one task can be opened, but %1 were named\n"
    u"Try 'velocity-graph --help' for more information.\n",
    u"velocity-graph: %1\nTry 'velocity-graph --help' for more information.\n",
};

CommandLine ending(int status, const QString& message) {
    return {.run = false, .exitStatus = status, .message = message, .taskPath = {}};
}

// The option as the user wrote it: Qt hands back its name without the dashes.
QString asWritten(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

MessageLanguage systemMessageLanguage() {
    // In order of preference, and only the first counts: ru-RU then en-US gives Russian, en-US
    // then ru-RU gives English.
    const QStringList languages = QLocale::system().uiLanguages();
    return !languages.isEmpty() && QLocale(languages.first()).language() == QLocale::Russian
               ? MessageLanguage::Russian
               : MessageLanguage::English;
}

CommandLine readCommandLine(const QStringList& arguments, MessageLanguage language) {
    const Texts& texts = language == MessageLanguage::Russian ? Russian : English;
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // parse() rather than process(), which would print Qt's own words and exit by itself. Errors
    // come before the options: --help beside an unknown option ends with 2, not with the help.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return ending(2,
                          QString::fromUtf16(texts.unknownOption).arg(asWritten(unknown.first())));
        // Such as --help=x, a value given to an option that takes none.
        return ending(2, QString::fromUtf16(texts.otherError).arg(parser.errorText()));
    }
    // Looked at before the tasks are counted, so --help with two files still shows the help; with
    // --version too, help wins.
    if (parser.isSet(help))
        return ending(0, QString::fromUtf16(texts.help));
    if (parser.isSet(version))
        return ending(0, QStringLiteral("velocity-graph %1\n").arg(programVersion()));
    const QStringList tasks = parser.positionalArguments();
    if (tasks.size() > 1)
        return ending(2, QString::fromUtf16(texts.tooManyTasks).arg(tasks.size()));
    // value(0) gives an empty string when no task was named.
    return {.run = true, .exitStatus = 0, .message = {}, .taskPath = tasks.value(0)};
}

void printMessage(const CommandLine& commandLine) {
    if (commandLine.message.isEmpty())
        return;
    std::FILE* stream = commandLine.exitStatus == 0 ? stdout : stderr;
    std::fputs(commandLine.message.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}
