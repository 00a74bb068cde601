#pragma once

#include <QString>

// Thrown by value where a failure has to cross a script engine; carries only its text.
class ZqException
{
public:
    ZqException() : m_message(QStringLiteral("Exception")) {}
    explicit ZqException(const QString& message) : m_message(message) {}

    QString message() const { return m_message; }

private:
    QString m_message;
};
