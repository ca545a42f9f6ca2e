/*
 * Reads a whole file into memory, or writes one through QSaveFile so the target is replaced only
 * on commit. The copy function chains the two, and every failure reports Qt's error string through
 * an out-parameter.
 */
#include "platform/files.h"

#include <QFile>
#include <QSaveFile>

namespace kova::platform {

std::optional<QByteArray> readWholeFile(const QString& path, QString* why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *why = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* why) {
    QSaveFile file(path);
    // A short write or a failed commit also fails, and cancelWriting discards the temporary file
    // so the target is left untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *why = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool copyWholeFile(const QString& from, const QString& to, QString* error) {
    QString why;
    const std::optional<QByteArray> bytes = readWholeFile(from, &why);
    if (!bytes) {
        if (error) *error = QStringLiteral("Can't read %1 (%2).").arg(from, why);
        return false;
    }
    if (!writeWholeFile(to, *bytes, &why)) {
        if (error) *error = QStringLiteral("Can't write %1 (%2).").arg(to, why);
        return false;
    }
    return true;
}

} // namespace kova::platform
