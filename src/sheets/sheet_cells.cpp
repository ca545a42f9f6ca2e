/*
 * Reads and writes sheet numbers through the util number-text helpers and filters typed characters
 * by column class. sheetKeyClass looks the column key up in a static per-kind table and raises an
 * internal error for an unknown kind or key. sheetKeyFilter maps the class to a rule name for
 * util::isKeyAllowed, or drops the key outright.
 */
#include "sheets/sheet_cells.h"

#include "model/records.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "util/input_rules.h"
#include "util/numtext.h"

#include <map>
#include <string>

namespace kova::sheets {

std::optional<double> sheetNumber(const QString& text) {
    return util::parseNumber(text);
}

QString sheetNumberText(double value) {
    return util::formatGeneral(value);
}

namespace {

using K = SheetKeyClass;
using KeyClasses = std::map<QString, SheetKeyClass>;

// The tables are built on first use and live for the whole program. Pre- and post-tendons share
// one table, and any other kind gives null.
const KeyClasses* keyClasses(int16_t kind) {
    static const KeyClasses beam = {{"Total Span", K::Double},
                                    {"Flexural Span", K::Double},
                                    {"Half Span Fiber Number", K::Integer}};
    static const KeyClasses solid = {
        {"Number", K::Integer},       {"Width", K::Double},
        {"Height", K::Double},        {"Depth", K::MinusDouble},
        {"Left", K::MinusDouble},     {"Introduction Strain", K::MinusDouble},
        {"Watch Strain", K::MinusDouble}, {"Unit Volume Weight", K::Double},
        {"Type", K::Dropped},         {"Elastic Modulus", K::Double},
        {"Flexural Stress", K::MinusDouble}, {"Ultimate Stress", K::Double},
        {"Ultimate Strain", K::Double}, {"Volumetric Ratio", K::Double}};
    // Bars keep a class for "Area", though its cells are grey.
    static const KeyClasses bar = {
        {"Number", K::Integer},       {"Diameter", K::Double},
        {"Area", K::Double},          {"Depth", K::MinusDouble},
        {"Left", K::MinusDouble},     {"Introduction Strain", K::MinusDouble},
        {"Watch Strain", K::MinusDouble}, {"Unit Volume Weight", K::Double},
        {"Type", K::Dropped},         {"Elastic Modulus", K::Double},
        {"Yield Stress", K::Double},  {"Ultimate Stress", K::Double},
        {"Ultimate Strain", K::Double}};
    // The tendon table is the bar table without "Area", so an Area key on a tendon sheet raises
    // the internal error.
    static const KeyClasses tendon = [] {
        KeyClasses t = bar;
        t.erase(QStringLiteral("Area"));
        return t;
    }();
    static const KeyClasses external = {{"Number", K::Integer},
                                        {"Depth", K::MinusDouble},
                                        {"Left", K::MinusDouble},
                                        {"Axial Force", K::MinusDouble},
                                        {"Bending Moment", K::MinusDouble}};
    switch (kind) {
    case model::KindBeam:
        return &beam;
    case model::KindSolid:
        return &solid;
    case model::KindBar:
        return &bar;
    case model::KindPreTendon:
    case model::KindPosTendon:
        return &tendon;
    case model::KindExternal:
        return &external;
    default:
        return nullptr;
    }
}

} // namespace

// Only keys that open a text editor are listed. A missing table and a missing key both end in
// raiseInternalError with the kind, and the key where it applies; for example "Use" on any kind
// raises.
SheetKeyClass sheetKeyClass(int16_t kind, const QString& key) {
    const KeyClasses* classes = keyClasses(kind);
    if (!classes)
        platform::raiseInternalError("VSFlexGrid1_KeyPressEdit: kind " + std::to_string(kind));
    const auto it = classes->find(key);
    if (it == classes->end())
        platform::raiseInternalError("VSFlexGrid1_KeyPressEdit: kind " + std::to_string(kind) +
                                     ", key \"" + key.toStdString() + "\"");
    return it->second;
}

int sheetKeyFilter(int& keyAscii, SheetKeyClass cls) {
    const char* type = nullptr;
    switch (cls) {
    case SheetKeyClass::Double:
        type = "Double";
        break;
    case SheetKeyClass::MinusDouble:
        type = "-Double";
        break;
    case SheetKeyClass::Integer:
        type = "Integer";
        break;
    case SheetKeyClass::Dropped:
        // Dropped keys are cleared before any rule lookup, and without a beep.
        keyAscii = 0;
        return 0;
    }
    // The class becomes the rule name "Double", "-Double" or "Integer"; an admitted key is
    // returned unchanged.
    if (util::isKeyAllowed(keyAscii, QString::fromLatin1(type))) return keyAscii;
    keyAscii = 0;
    // A refused key is zeroed in place as well as returned as 0, so callers reading either see it
    // dropped.
    platform::playSoundOrBeep(QString()); // no sound file: the system beep
    return 0;
}

int dataRowNumber(const platform::FlexGrid& grid, int row) {
    // With two fixed rows, grid row 2 is data row 1 and grid row 5 is data row 4.
    return row - grid.fixedRows() + 1;
}

} // namespace kova::sheets
