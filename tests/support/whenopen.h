// Acts on a modal dialog once it is open: a dialog's exec() returns only when it closes, so the
// test's hand on it has to wait in the event loop.
#pragma once

#include <functional>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

// Polls for the active modal widget of type Dialog from inside context's event loop; a dialog
// left open by a failed check inside act is closed, so that the test can end.
template <typename Dialog> void whenOpen(QObject* context, std::function<void(Dialog*)> act) {
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [=, deadline = QDeadlineTimer(10000)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog && !deadline.hasExpired())
            return;
        poll->deleteLater();
        if (!dialog)
            qFatal("the dialog did not open");
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start(10);
}
