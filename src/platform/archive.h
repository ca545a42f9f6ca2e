// The archive of named members (a ZIP file) that holds the input document's six member
// sheets. Writes never touch the archive in place: the new archive is built in memory,
// written to a temporary file beside the target and renamed over it only when complete,
// so a failure leaves the former archive as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kova::platform {

// The number of members; nothing (with `error` set) when the archive cannot be read.
std::optional<int> archiveMemberCount(const QString& archivePath, QString* error = nullptr);

// The bytes of a named member; nothing (with `error` set) when the archive cannot be read
// or has no member of that name.
std::optional<QByteArray> archiveReadMember(const QString& archivePath, const QString& member,
                                            QString* error = nullptr);

// The same over an archive held in memory, with `why` the bare reason (naming no file):
// the archive's own error, or for a missing member "no member "NAME"" and `missing` set.
std::optional<int> archiveMemberCountIn(const QByteArray& archive, QString* why);
std::optional<QByteArray> archiveMemberIn(const QByteArray& archive, const QString& member,
                                          QString* why, bool* missing = nullptr);

// Adds the bytes as the named member, replacing a member of that name; creates the
// archive when no file exists at the path. False (with `error` set) leaves the archive
// as it was.
bool archiveWriteMember(const QString& archivePath, const QString& member, const QByteArray& bytes,
                        QString* error = nullptr);

// The same through files: extract a member into a file (written whole or not at all), and
// add a file as a member.
bool archiveExtractMember(const QString& archivePath, const QString& member,
                          const QString& filePath, QString* error = nullptr);
bool archiveAddMember(const QString& archivePath, const QString& member, const QString& filePath,
                      QString* error = nullptr);

} // namespace kova::platform
