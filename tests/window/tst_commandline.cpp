// The command line: a task to open, --help and --version in the user's language, and what is
// refused.
#include "window/mainwindow/about.h"
#include "window/mainwindow/commandline.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Runs readCommandLine over a table of argument lists and checks the four parts of the CommandLine
// it returns: whether to run, the exit status, the message and the task path. Qt Test calls
// arguments_data first to fill the table, then arguments once per row, which fetches the columns
// by name. Declaring MessageLanguage a metatype lets it be a column, so a row can choose the
// language of its message.
Q_DECLARE_METATYPE(MessageLanguage)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void arguments_data();
    void arguments();
};

void TestCommandLine::arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<MessageLanguage>("language");
    QTest::addColumn<bool>("run");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says"); // a part of the message; "" for no message at all
    QTest::addColumn<QString>("task");

    const auto ru = MessageLanguage::Russian;
    const auto en = MessageLanguage::English;
    // The same text is expected in the Russian --version row and the English -v row, so the
    // version line must not vary with the language.
    const QString version = u"velocity-graph "_s + programVersion() + u"\n"_s;
    QTest::newRow("nothing") << QStringList{} << ru << true << 0 << u""_s << u""_s;
    QTest::newRow("a task") << QStringList{u"Задача 2.5.vgraph"_s} << ru << true << 0 << u""_s
                            << u"Задача 2.5.vgraph"_s;
    QTest::newRow("a task after --")
        << QStringList{u"--"_s, u"-v.vgraph"_s} << en << true << 0 << u""_s << u"-v.vgraph"_s;
    QTest::newRow("--help, Russian")
        << QStringList{u"--help"_s} << ru << false << 0
        << u"Использование: velocity-graph [ПАРАМЕТР] [ЗАДАЧА]"_s << u""_s;
    QTest::newRow("-h, English") << QStringList{u"-h"_s} << en << false << 0
                                 << u"Usage: velocity-graph [OPTION] [TASK]"_s << u""_s;
    // The task comes first here, so --help has to win whatever its position, and the task path
    // must come back empty.
    QTest::newRow("help wins over a task")
        << QStringList{u"t.vgraph"_s, u"--help"_s} << en << false << 0 << u"--version"_s << u""_s;
    QTest::newRow("--version") << QStringList{u"--version"_s} << ru << false << 0 << version
                               << u""_s;
    QTest::newRow("-v") << QStringList{u"-v"_s} << en << false << 0 << version << u""_s;
    QTest::newRow("unknown long, Russian") << QStringList{u"--open"_s} << ru << false << 2
                                           << u"неизвестный параметр «--open»"_s << u""_s;
    QTest::newRow("unknown short, English")
        << QStringList{u"-x"_s} << en << false << 2 << u"unknown option '-x'"_s << u""_s;
    QTest::newRow("a value for --help")
        << QStringList{u"--help=all"_s} << en << false << 2 << u"--help"_s << u""_s;
    QTest::newRow("two tasks") << QStringList{u"a.vgraph"_s, u"b.vgraph"_s} << ru << false << 2
                               << u"только одну задачу, а названо 2"_s << u""_s;
}

void TestCommandLine::arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(MessageLanguage, language);
    QFETCH(bool, run);
    QFETCH(int, status);
    QFETCH(QString, says);
    QFETCH(QString, task);
    // The rows hold only what the user types; the program name goes in front, as in argv.
    arguments.prepend(u"velocity-graph"_s);
    const CommandLine read = readCommandLine(arguments, language);
    QCOMPARE(read.run, run);
    QCOMPARE(read.exitStatus, status);
    // Every string contains the empty one, so contains() would pass any message here; a row
    // without a message needs the exact comparison.
    if (says.isEmpty())
        QCOMPARE(read.message, QString());
    else
        QVERIFY2(read.message.contains(says), qPrintable(read.message));
    // Compared in refused rows too: after two tasks neither name may be left in taskPath.
    QCOMPARE(read.taskPath, task);
    // A message in English has no Cyrillic in it, and one in Russian names the option in «».
    if (language == MessageLanguage::English)
        for (const QChar c : read.message)
            QVERIFY2(c.script() != QChar::Script_Cyrillic, qPrintable(read.message));
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
