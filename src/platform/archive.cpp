/*
 * Reads and writes members of ZIP archives with libzip, always over whole files held in memory.
 * Reads load the file, open it read-only with consistency checks through ReadArchive and copy a
 * member out in 64 KiB chunks. Writes load any existing file, let archiveWithMember build the
 * complete new archive in a buffer source and read it back, then write those bytes out whole. The
 * In functions give a bare reason in why; the path functions wrap it with file and member names
 * into the optional error, which they clear on success.
 */
#include "platform/archive.h"

#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <cstring>
#include <zip.h>

namespace kova::platform {

namespace {

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

QString zipErrorText(zip_error_t* ze) {
    return QString::fromLocal8Bit(zip_error_strerror(ze));
}

// An error value owned by this scope.
struct ZipError {
    zip_error_t value;
    // The init and fini pair on construction and destruction releases the error's text on every
    // return path.
    ZipError() { zip_error_init(&value); }
    ~ZipError() { zip_error_fini(&value); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;
    QString text() { return zipErrorText(&value); }
};

// A read-only archive opened over bytes that must outlive it.
class ReadArchive {
public:
    ReadArchive(const QByteArray& bytes, QString* why) {
        ZipError ze;
        // A free flag of 0 makes the source borrow the caller's bytes; nothing is copied.
        zip_source_t* src = zip_source_buffer_create(
            bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &ze.value);
        if (src) za_ = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze.value);
        if (!za_) {
            // A failed open does not take over the source, so it is freed here; on success the
            // archive owns it and zip_discard releases both.
            if (src) zip_source_free(src);
            *why = ze.text();
        }
    }
    ~ReadArchive() {
        if (za_) zip_discard(za_);
    }
    ReadArchive(const ReadArchive&) = delete;
    ReadArchive& operator=(const ReadArchive&) = delete;
    zip_t* get() const { return za_; }

private:
    zip_t* za_ = nullptr;
};

// Locates the member by its UTF-8 name and copies it out until a read returns 0 at the end or a
// negative error; the file is closed on every path, and a failed close is reported as a damaged
// member.
std::optional<QByteArray> readMember(zip_t* za, const QString& member, QString* why) {
    const zip_int64_t index = zip_name_locate(za, member.toUtf8().constData(), 0);
    if (index < 0) {
        *why = QStringLiteral("no member \"%1\"").arg(member);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(za, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        *why = zipErrorText(zip_get_error(za));
        return std::nullopt;
    }
    QByteArray bytes;
    char chunk[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(file, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<qsizetype>(n));
    if (n < 0) {
        *why = zipErrorText(zip_file_get_error(file));
        zip_fclose(file);
        return std::nullopt;
    }
    if (zip_fclose(file) != 0) {
        *why = QStringLiteral("member \"%1\" is damaged").arg(member);
        return std::nullopt;
    }
    return bytes;
}

// The whole archive after adding (or replacing) one member, built in memory.
std::optional<QByteArray> archiveWithMember(const QByteArray* old, const QString& member,
                                            const QByteArray& bytes, QString* why) {
    ZipError ze;
    // The source gets a malloc'ed copy of the old archive to own: libzip 1.7 frees the
    // buffer it started from when the new archive is written into the source, even when
    // told not to.
    const size_t oldSize = old ? static_cast<size_t>(old->size()) : 0;
    void* start = oldSize ? std::malloc(oldSize) : nullptr;
    if (oldSize && !start) {
        *why = QStringLiteral("out of memory");
        return std::nullopt;
    }
    if (oldSize) std::memcpy(start, old->constData(), oldSize);
    // Free flag 1: the source owns start from here, so only a failed creation frees it by hand.
    zip_source_t* src = zip_source_buffer_create(start, oldSize, 1, &ze.value);
    if (!src) {
        std::free(start);
        *why = ze.text();
        return std::nullopt;
    }
    zip_t* za =
        zip_open_from_source(src, old ? ZIP_CHECKCONS : (ZIP_CREATE | ZIP_TRUNCATE), &ze.value);
    if (!za) {
        zip_source_free(src);
        *why = ze.text();
        return std::nullopt;
    }
    zip_source_keep(src); // the new archive is read back from it after the close
    // Every failure after the keep drops both references: the archive's through zip_discard and
    // this function's through zip_source_free.
    const auto fail = [&](const QString& text) -> std::optional<QByteArray> {
        *why = text;
        zip_discard(za);
        zip_source_free(src);
        return std::nullopt;
    };
    zip_source_t* data =
        zip_source_buffer(za, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
    if (!data) return fail(zipErrorText(zip_get_error(za)));
    if (zip_file_add(za, member.toUtf8().constData(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) <
        0) {
        // A failed add leaves the data source unowned by the archive, so it is freed here; after a
        // successful add the archive owns it.
        zip_source_free(data);
        return fail(zipErrorText(zip_get_error(za)));
    }
    // Closing writes the complete new archive into src; on failure the archive is still open and
    // fail discards it.
    if (zip_close(za) != 0) return fail(zipErrorText(zip_get_error(za)));

    QByteArray result;
    zip_stat_t st;
    zip_stat_init(&st);
    // The kept source is reopened and read from its start to get the finished bytes; a read ending
    // at 0 is success, a negative one an error.
    if (zip_source_open(src) != 0) {
        *why = zipErrorText(zip_source_error(src));
        zip_source_free(src);
        return std::nullopt;
    }
    char chunk[65536];
    zip_int64_t n = 0;
    while ((n = zip_source_read(src, chunk, sizeof chunk)) > 0)
        result.append(chunk, static_cast<qsizetype>(n));
    const bool ok = n == 0;
    if (!ok) *why = zipErrorText(zip_source_error(src));
    zip_source_close(src);
    zip_source_free(src);
    if (!ok) return std::nullopt;
    return result;
}

} // namespace

std::optional<int> archiveMemberCountIn(const QByteArray& archive, QString* why) {
    ReadArchive za(archive, why);
    if (!za.get()) return std::nullopt;
    return static_cast<int>(zip_get_num_entries(za.get(), 0));
}

std::optional<QByteArray> archiveMemberIn(const QByteArray& archive, const QString& member,
                                          QString* why, bool* missing) {
    if (missing) *missing = false;
    ReadArchive za(archive, why);
    if (!za.get()) return std::nullopt;
    // A separate lookup sets missing so callers can tell an absent member from a damaged one;
    // readMember then locates it again.
    if (missing) *missing = zip_name_locate(za.get(), member.toUtf8().constData(), 0) < 0;
    return readMember(za.get(), member, why);
}

std::optional<int> archiveMemberCount(const QString& archivePath, QString* error) {
    QString why;
    const auto bytes = readWholeFile(archivePath, &why);
    if (bytes) {
        if (const auto count = archiveMemberCountIn(*bytes, &why)) {
            if (error) error->clear();
            return count;
        }
    }
    setError(error, QStringLiteral("Can't read archive \"%1\": %2").arg(archivePath, why));
    return std::nullopt;
}

std::optional<QByteArray> archiveReadMember(const QString& archivePath, const QString& member,
                                            QString* error) {
    QString why;
    const auto bytes = readWholeFile(archivePath, &why);
    if (bytes) {
        if (auto data = archiveMemberIn(*bytes, member, &why)) {
            if (error) error->clear();
            return data;
        }
    }
    setError(error, QStringLiteral("Can't read member \"%1\" of archive \"%2\": %3")
                        .arg(member, archivePath, why));
    return std::nullopt;
}

bool archiveWriteMember(const QString& archivePath, const QString& member, const QByteArray& bytes,
                        QString* error) {
    QString why;
    std::optional<QByteArray> old;
    bool ok = true;
    // No file at the path means a new archive; a file that exists but cannot be read fails the
    // write instead of being replaced.
    if (QFileInfo::exists(archivePath)) {
        old = readWholeFile(archivePath, &why);
        ok = old.has_value();
    }
    if (ok) {
        const auto updated = archiveWithMember(old ? &*old : nullptr, member, bytes, &why);
        // The file is written only once the whole new archive is built, so no partial archive
        // reaches it from here.
        ok = updated && writeWholeFile(archivePath, *updated, &why);
    }
    if (!ok) {
        setError(error, QStringLiteral("Can't write member \"%1\" into archive \"%2\": %3")
                            .arg(member, archivePath, why));
        return false;
    }
    if (error) error->clear();
    return true;
}

bool archiveExtractMember(const QString& archivePath, const QString& member,
                          const QString& filePath, QString* error) {
    const auto data = archiveReadMember(archivePath, member, error);
    if (!data) return false;
    QString why;
    if (!writeWholeFile(filePath, *data, &why)) {
        setError(error, QStringLiteral("Can't write file \"%1\": %2").arg(filePath, why));
        return false;
    }
    return true;
}

bool archiveAddMember(const QString& archivePath, const QString& member, const QString& filePath,
                      QString* error) {
    QString why;
    const auto data = readWholeFile(filePath, &why);
    if (!data) {
        setError(error, QStringLiteral("Can't read file \"%1\": %2").arg(filePath, why));
        return false;
    }
    return archiveWriteMember(archivePath, member, *data, error);
}

} // namespace kova::platform
