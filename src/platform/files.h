// Whole-file reads, writes and copies: a file is written through a temporary file beside
// it that replaces it only when complete, so a failure never leaves a half-written file.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kova::platform {

// The bytes of a file; nothing, with `why` the reason, when it cannot be read.
std::optional<QByteArray> readWholeFile(const QString& path, QString* why);
// Writes the bytes whole or not at all; false with `why` the reason.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* why);
// Copies a file whole, replacing the target. False with `error` set to "Can't read FROM
// (REASON)." or "Can't write TO (REASON)."; the target is then as it was.
bool copyWholeFile(const QString& from, const QString& to, QString* error);

} // namespace kova::platform
