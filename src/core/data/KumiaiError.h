#pragma once

#include <QString>
#include <exception>

namespace kumiai {

// The one error type of the core. Its message is the Japanese text shown to
// the user (message box in a window, stderr in the CLI).
class KumiaiError : public std::exception {
public:
    explicit KumiaiError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A write that another process kept out past the bounded lock wait.
class LockConflictError : public KumiaiError {
public:
    using KumiaiError::KumiaiError;
};

// Why a view-only session cannot change anything.
inline QString viewOnlyMessage()
{
    return QStringLiteral("見るだけパスワードでログインしているので、データを変更することはできません。");
}

} // namespace kumiai
