/*
 * Keeps one running program per user and home folder through a local socket whose name comes from
 * both. claim first tries to connect. If that works, another instance is running: it is nudged and
 * the call returns false. Otherwise this instance starts listening and raises the window given by
 * setWindow whenever a later start connects.
 */
#include "ui/app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace kumiai {

SingleInstance::SingleInstance(const QString& homeDir, QObject* parent) : QObject(parent)
{
    // The key joins the absolute home path and the USER variable, so different users or folders
    // get different socket names.
    const QByteArray key = QDir(homeDir).absolutePath().toUtf8() + qgetenv("USER");
    // The first 16 hex digits of the SHA-1 hash keep the name short and free of path characters.
    name_ = QStringLiteral("kumiai-") + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

bool SingleInstance::claim()
{
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(500)) {
        probe.write("raise");
        probe.waitForBytesWritten(500);
        return false;
    }
    // A server file left by a crashed run would block listening.
    QLocalServer::removeServer(name_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_))
        return true; // no guard is better than no program
    connect(server_, &QLocalServer::newConnection, this, [this] {
        // Any connection raises the window; the bytes sent are not read. Each socket deletes
        // itself once it disconnects.
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (window_) {
                window_->showNormal();
                window_->raise();
                window_->activateWindow();
            }
        }
    });
    return true;
}

} // namespace kumiai
