// The grid file reader: the bytes as a grid file, loaded with content 0 (layout and data)
// and 1 (data only), into a fresh grid and into a grid laid out as an input sheet. A
// refused file must leave the grid as it was; an accepted one must come back unchanged
// through the writer and the reader.
#include "support.h"

#include "platform/gridfile.h"
#include "sheets/flexgrid_toolkit.h"

#include <map>

using namespace kova;
using platform::FlexGrid;

namespace {

// What the writer makes of a loaded grid reads back into the same grid.
void requireRoundTrip(const FlexGrid& grid) {
    const QByteArray saved = platform::gridFileText(grid, platform::GridContentAll);
    FlexGrid again;
    fuzz::require(platform::loadGridFileText(again, saved, platform::GridContentAll),
                  "a saved grid reads back");
    fuzz::require(platform::gridFileText(again, platform::GridContentAll) == saved,
                  "a saved grid reads back unchanged");
}

// `before`: the grid's file text before the load.
void load(FlexGrid& grid, const QByteArray& before, const QByteArray& bytes, int content) {
    QString error;
    if (!platform::loadGridFileText(grid, bytes, content, &error)) {
        fuzz::require(!error.isEmpty(), "a refused grid file says why");
        fuzz::require(platform::gridFileText(grid, platform::GridContentAll) == before,
                      "a refused grid file leaves the grid as it was");
        return;
    }
    sheets::fncFlexGridUsedRows(grid);
    requireRoundTrip(grid);
}

// The file text of a grid as it stands before a load: empty, or a sheet of the kind.
const QByteArray& textBefore(int kind) {
    static std::map<int, QByteArray> texts;
    auto it = texts.find(kind);
    if (it == texts.end()) {
        FlexGrid g;
        if (kind >= 0) fuzz::layOutSheet(g, static_cast<model::ObjectKind>(kind));
        it = texts.emplace(kind, platform::gridFileText(g, platform::GridContentAll)).first;
    }
    return it->second;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    // The sheet kind follows from the length, so every kind meets every kind of file.
    const auto kind = static_cast<model::ObjectKind>(size % 6);
    for (int content : {platform::GridContentAll, platform::GridContentData}) {
        FlexGrid fresh;
        load(fresh, textBefore(-1), bytes, content);
        FlexGrid sheet;
        fuzz::layOutSheet(sheet, kind);
        load(sheet, textBefore(kind), bytes, content);
    }
    return 0;
}
