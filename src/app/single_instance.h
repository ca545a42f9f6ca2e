// One instance of the program per user: a lock file in the user's runtime folder, and a
// local server of the same name through which a second start asks the first to come to
// the front. A lock left behind by an instance that crashed does not block the next
// start (its process is gone, so the lock counts as stale).
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

namespace kova::app {

class SingleInstance {
public:
    // `key` names the lock and the server ("Kova" for the program; tests use their own);
    // `folder` holds both (the user's runtime folder when empty).
    explicit SingleInstance(const QString& key = QStringLiteral("Kova"),
                            const QString& folder = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock and starts listening. False when another instance holds the lock.
    bool acquire();
    // Asks the instance holding the lock to come to the front; any failure is ignored.
    void askRunningToRaise() const;

    // Called, in the instance holding the lock, when a second start asks it to come to
    // the front.
    std::function<void()> onRaiseRequest;

    QString lockPath() const;
    QString serverPath() const;

private:
    QString folder_;
    QString key_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace kova::app
