// The one failure an operation can raise: a conversion or a division that cannot go on,
// carrying a message for the user that names the field and says what to change.
#pragma once

#include <exception>
#include <QString>

class Failure : public std::exception {
public:
    explicit Failure(QString message)
        : m_message(std::move(message)) {}

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "operation failed on its input"; }

private:
    QString m_message;
};
