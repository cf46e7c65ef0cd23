// A hidden field's text as a task file keeps it: unreadable at a glance, its length too. This
// keeps v0 and a from a glance, not from a reader who sets out to decode them.
#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

// Texts of up to ConcealedBlock - 3 bytes of UTF-8 all give codes of one length, longer ones a
// block more for each block they take.
inline constexpr int ConcealedBlock = 48;

// A fresh code each time, so that two equal texts do not show as equal codes either.
QString concealText(const QString& text);
// The text a code was made from; nothing for a code this program did not make.
std::optional<QString> revealText(const QString& code);
