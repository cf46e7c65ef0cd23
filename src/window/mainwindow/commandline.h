// What the program is asked on its command line: a task to open, or its help or version.
#pragma once

#include <QString>
#include <QStringList>

enum class MessageLanguage { Russian, English };

struct CommandLine {
    // Whether the window opens; otherwise the program ends at once with exitStatus.
    bool run = true;
    int exitStatus = 0;
    // What to print before ending: on standard output for status 0, else on standard error.
    QString message;
    // The task file to open, as given; empty for none.
    QString taskPath;
};

// Russian where the system's first language for messages is Russian, else English.
MessageLanguage systemMessageLanguage();

// arguments as QCoreApplication::arguments() has them, the program's name first.
CommandLine readCommandLine(const QStringList& arguments, MessageLanguage language);

// Prints the message where it belongs, as the system's locale encodes text.
void printMessage(const CommandLine& commandLine);
