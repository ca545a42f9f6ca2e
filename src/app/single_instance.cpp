#include "app/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace kova::app {

namespace {

constexpr int kConnectMs = 1000;

} // namespace

SingleInstance::SingleInstance(const QString& key, const QString& folder) : key_(key) {
    folder_ = folder;
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder_.isEmpty()) folder_ = QDir::tempPath();
    lock_ = std::make_unique<QLockFile>(lockPath());
    // Only a lock whose process is gone is stale, however old it is.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

QString SingleInstance::lockPath() const {
    return QDir(folder_).filePath(key_ + QStringLiteral(".lock"));
}

QString SingleInstance::serverPath() const {
    return QDir(folder_).filePath(key_ + QStringLiteral(".socket"));
}

bool SingleInstance::acquire() {
    QDir().mkpath(folder_);
    if (!lock_->tryLock(0)) return false;
    // The lock is ours: a socket file still there belongs to an instance that crashed.
    QLocalServer::removeServer(serverPath());
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer* server = server_.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
        while (QLocalSocket* s = server->nextPendingConnection()) {
            s->disconnectFromServer();
            s->deleteLater();
            if (onRaiseRequest) onRaiseRequest();
        }
    });
    // Without the server this instance still runs alone; a second start then only
    // fails to bring it to the front.
    server_->listen(serverPath());
    return true;
}

void SingleInstance::askRunningToRaise() const {
    QLocalSocket socket;
    socket.connectToServer(serverPath());
    if (!socket.waitForConnected(kConnectMs)) return;
    socket.write("raise\n");
    socket.waitForBytesWritten(kConnectMs);
    socket.disconnectFromServer();
}

} // namespace kova::app
