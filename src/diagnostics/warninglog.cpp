/*
 * Appends the text of each message box to a file by watching the whole application: a filter
 * installed on it sees the events of its objects and picks out the showing of message boxes.
 */
#include "diagnostics/warninglog.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMessageBox>

namespace {

class WarningLog : public QObject {
public:
    WarningLog(const QString& path, QObject* parent)
        : QObject(parent)
        , m_file(path) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (const auto* box = qobject_cast<QMessageBox*>(watched)) {
                // Appended and closed at once, so a test polling the file sees every line whole.
                if (m_file.open(QIODevice::Append | QIODevice::Text)) {
                    // simplified() turns line breaks inside the text into spaces, so one box stays
                    // one line.
                    m_file.write(box->text().simplified().toUtf8() + '\n');
                    m_file.close();
                }
            }
        // False passes the event on, so the box still appears.
        return false;
    }

private:
    QFile m_file;
};

} // namespace

void logWarningsIfAsked(QApplication& app) {
    const QString path = qEnvironmentVariable("VELOCITY_GRAPH_WARNINGS");
    if (!path.isEmpty())
        app.installEventFilter(new WarningLog(path, &app));
}
