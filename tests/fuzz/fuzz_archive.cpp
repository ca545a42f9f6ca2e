// The input document: the bytes as the working copy of an input file. The archive is
// opened, counted and tested as Open tests it, every member it names is extracted, a
// member sheet is loaded into a laid-out sheet (data only, as a sheet window opens), and
// the Beam and object readers load the six members into the hidden work grid (layout and
// data) and read them. Mutations mostly change one member's text inside a
// sound archive (a changed byte of a packed member would only break its checksum), and
// sometimes the archive's own bytes.
#include "support.h"

#include "model/members.h"
#include "model/readers.h"
#include "model/records.h"
#include "platform/archive.h"
#include "util/document.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <random>
#include <vector>
#include <zip.h>

using namespace kova;

namespace {

struct Member {
    QByteArray name; // as stored
    QByteArray bytes;
};

// An archive opened read-only over bytes that outlive it; null when libzip refuses them.
zip_t* openArchive(const char* data, size_t size) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(data, size, 0, &ze);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr;
    if (!za && src) zip_source_free(src);
    zip_error_fini(&ze);
    return za;
}

// The names of the archive's members, and with `withBytes` their contents (members that
// cannot be read come back empty). Nothing when the archive cannot be opened.
std::vector<Member> members(const char* data, size_t size, bool withBytes) {
    std::vector<Member> out;
    zip_t* za = openArchive(data, size);
    if (!za) return out;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n && i < 64; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(za, index, 0);
        if (!name) continue;
        Member m{QByteArray(name), {}};
        if (zip_file_t* f = withBytes ? zip_fopen_index(za, index, 0) : nullptr) {
            char chunk[4096];
            zip_int64_t got = 0;
            while ((got = zip_fread(f, chunk, sizeof chunk)) > 0 && m.bytes.size() < (1 << 20))
                m.bytes.append(chunk, static_cast<qsizetype>(got));
            zip_fclose(f);
        }
        out.push_back(std::move(m));
    }
    zip_discard(za);
    return out;
}

// A new archive of the members, stored uncompressed (packing would cost more than the
// reading under test); empty when libzip fails.
QByteArray pack(const std::vector<Member>& list) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_t* za = src ? zip_open_from_source(src, ZIP_TRUNCATE, &ze) : nullptr;
    zip_error_fini(&ze);
    if (!za) {
        if (src) zip_source_free(src);
        return {};
    }
    zip_source_keep(src);
    bool ok = true;
    for (const Member& m : list) {
        zip_source_t* s = zip_source_buffer(za, m.bytes.constData(),
                                            static_cast<zip_uint64_t>(m.bytes.size()), 0);
        const zip_int64_t at = s ? zip_file_add(za, m.name.constData(), s, ZIP_FL_OVERWRITE) : -1;
        if (at < 0) {
            if (s) zip_source_free(s);
            ok = false;
            break;
        }
        zip_set_file_compression(za, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0);
    }
    QByteArray out;
    if (ok && zip_close(za) == 0) {
        if (zip_source_open(src) == 0) {
            char chunk[4096];
            zip_int64_t got = 0;
            while ((got = zip_source_read(src, chunk, sizeof chunk)) > 0)
                out.append(chunk, static_cast<qsizetype>(got));
            zip_source_close(src);
        }
    } else {
        zip_discard(za);
    }
    zip_source_free(src);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initApplication();
    util::gFilePath = QStringLiteral("beam.inp");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString archive = model::workingCopyPath();
    fuzz::writeFile(archive, bytes);

    QString error;
    const std::optional<int> count = platform::archiveMemberCount(archive, &error);
    fuzz::require(count.has_value() == error.isEmpty(), "a count or a reason");
    if (count) fuzz::require(*count >= 0, "a member count is not negative");

    // Open's test of an input document.
    if (model::isInputDocument(archive, &error))
        fuzz::require(count && *count >= 6, "an input document holds the six members");

    // Members of other names (the six member sheets are extracted by the loads below).
    QStringList sheets;
    for (int kind = 0; kind < 6; ++kind)
        sheets << model::memberName(kind);
    const QString extracted = QDir(fuzz::folder()).filePath(QStringLiteral("member"));
    for (const Member& m : members(bytes.constData(), size, false)) {
        const QString name = QString::fromUtf8(m.name);
        if (sheets.contains(name)) continue;
        const bool ok = platform::archiveExtractMember(archive, name, extracted, &error);
        fuzz::require(ok == error.isEmpty(), "an extracted member or a reason");
        QFile::remove(extracted);
    }

    // One sheet as its window opens it (the kind follows from the length, so every kind
    // meets every archive); then the readers load the members into the hidden work grid.
    const auto kind = static_cast<int16_t>(size % 6);
    platform::FlexGrid sheet;
    fuzz::layOutSheet(sheet, static_cast<model::ObjectKind>(kind));
    model::fncMainLoadObjectGrid(sheet, kind, model::ContentData, &error);

    if (model::fncMdiReadBeam()) fuzz::require(model::gBeamCount == 1, "one Beam in use");
    model::fncMdiReadObjects();

    // Each input starts from the same state, and memory kept from one input to the next
    // would look like a leak.
    model::workGrid().clear();
    model::gBeam = {};
    model::gSolid = {};
    model::gBar = {};
    model::gPreTendon = {};
    model::gPosTendon = {};
    model::gExternal = {};

    QFile::remove(archive);
    // Nothing of the member files is left behind in the temporary folder.
    fuzz::require(QDir(util::gTempDir()).isEmpty(QDir::Files | QDir::Hidden | QDir::System),
                  "no member file left behind");
    return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    std::minstd_rand random(seed);
    std::vector<Member> list = random() % 4
                                   ? members(reinterpret_cast<const char*>(data), size, true)
                                   : std::vector<Member>{};
    if (list.empty()) return LLVMFuzzerMutate(data, size, maxSize);
    Member& m = list[random() % list.size()];
    const size_t room = maxSize > size ? maxSize - size : 0;
    const auto before = static_cast<size_t>(m.bytes.size());
    // An empty member in an input that cannot grow leaves nothing to mutate (and an empty
    // QByteArray's data is shared, not to be written).
    if (before + room == 0) return LLVMFuzzerMutate(data, size, maxSize);
    m.bytes.resize(static_cast<qsizetype>(before + room));
    const size_t after =
        LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(m.bytes.data()), before, before + room);
    m.bytes.resize(static_cast<qsizetype>(after));
    const QByteArray packed = pack(list);
    if (packed.isEmpty() || static_cast<size_t>(packed.size()) > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, packed.constData(), static_cast<size_t>(packed.size()));
    return static_cast<size_t>(packed.size());
}
