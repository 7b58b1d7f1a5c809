#pragma once

#include <QString>
#include <exception>

namespace kumiai {

// The one error type of the core. Its message is the Japanese text shown to
// the user (message box in a window, stderr in the CLI); the detail, when
// there is one, is the technical account (the engine's text, the statement)
// kept out of the message and shown apart from it.
class KumiaiError : public std::exception {
public:
    explicit KumiaiError(QString message, QString detail = {})
        : message_(std::move(message)), detail_(std::move(detail)), utf8_(message_.toUtf8())
    {
    }
    const QString& message() const noexcept { return message_; }
    const QString& detail() const noexcept { return detail_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QString detail_;
    QByteArray utf8_;
};

// What the user reads when the database refused a statement.
inline QString databaseFailureMessage()
{
    return QStringLiteral("データベースの読み書きに失敗しました。");
}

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

// Why nothing can be changed in a data folder marked read-only.
inline QString readOnlyFolderMessage()
{
    return QStringLiteral("データフォルダが読み取り専用のため、データを変更することはできません。");
}

} // namespace kumiai
