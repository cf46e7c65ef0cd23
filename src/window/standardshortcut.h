// The desktop's own key for a command, as the menus give it.
#pragma once

#include <QAction>
#include <QKeySequence>

// The platform theme's keys for the command, or `usual` (the key X11 desktops use) where the theme
// names none, as Qt's Windows scheme names none for quitting or saving as.
inline void setStandardShortcut(QAction& action, QKeySequence::StandardKey key,
                                QKeyCombination usual) {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    action.setShortcuts(keys.isEmpty() ? QList<QKeySequence>{QKeySequence(usual)} : keys);
}
