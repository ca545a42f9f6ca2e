// The input document: the bytes as the working copy of an input file. The archive is
// opened and counted, every member it names is extracted, each of the six member sheets
// is loaded into the hidden work grid (layout and data) and into a laid-out sheet (data
// only, as a sheet window opens), and the Beam and object readers read what was loaded.
#include "support.h"

#include "model/members.h"
#include "model/readers.h"
#include "model/records.h"
#include "platform/archive.h"
#include "util/document.h"

#include <QDir>
#include <QFile>
#include <zip.h>

using namespace kova;

namespace {

// The names the archive holds, as libzip lists them (the reader only looks names up).
QStringList memberNames(const QByteArray& bytes) {
    QStringList names;
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(bytes.constData(),
                                                 static_cast<zip_uint64_t>(bytes.size()), 0, &ze);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr;
    if (za) {
        const zip_int64_t n = zip_get_num_entries(za, 0);
        for (zip_int64_t i = 0; i < n && i < 64; ++i)
            if (const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), 0))
                names << QString::fromUtf8(name);
        zip_discard(za);
    } else if (src) {
        zip_source_free(src);
    }
    zip_error_fini(&ze);
    return names;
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

    const QString extracted = QDir(fuzz::folder()).filePath(QStringLiteral("member"));
    for (const QString& name : memberNames(bytes)) {
        const bool ok = platform::archiveExtractMember(archive, name, extracted, &error);
        fuzz::require(ok == error.isEmpty(), "an extracted member or a reason");
        QFile::remove(extracted);
    }

    for (int16_t kind = 0; kind < 6; ++kind) {
        model::fncMainLoadObjectGrid(model::workGrid(), kind, model::ContentAll, &error);
        platform::FlexGrid sheet;
        fuzz::layOutSheet(sheet, static_cast<model::ObjectKind>(kind));
        model::fncMainLoadObjectGrid(sheet, kind, model::ContentData, &error);
    }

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
