/*
 * Builds the field tables of the five generated kinds once, from small typed helpers, and serves
 * them by kind index. A RowTemplate pairs a kind with values in table order. factoryRowTemplate,
 * readRowTemplate, RowTemplate::value and the factory writer all walk that one vector, so they
 * stay aligned only because they index it the same way. Reads go key by key through the typed
 * settings readers, with the factory value as the default. Writes turn each factory value into
 * text, a double in round-trip form.
 */
#include "generators/row_templates.h"

#include "platform/internal_error.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <array>
#include <cmath>
#include <string>

namespace kova::generators {

using model::ObjectKind;

namespace {

// Each helper tags a key with its TemplateType and stores the factory value in the matching
// variant alternative, which readField later takes out with std::get. integer takes an int16_t, so
// an int literal still lands in the int16_t alternative.
TemplateField boolean(const char* key, bool v) {
    return {QString::fromLatin1(key), TemplateType::Boolean, v};
}
TemplateField integer(const char* key, int16_t v) {
    return {QString::fromLatin1(key), TemplateType::Integer, v};
}
TemplateField real(const char* key, double v) {
    return {QString::fromLatin1(key), TemplateType::Double, v};
}
TemplateField variant(const char* key, const char* v) {
    return {QString::fromLatin1(key), TemplateType::Variant, QString::fromLatin1(v)};
}
TemplateField text(const char* key, const char* v) {
    return {QString::fromLatin1(key), TemplateType::Text, QString::fromLatin1(v)};
}

// Unit volume weights, N/mm3: a density in t/m3 times g (9.80665) / 10^6, as the
// decimals that product shows (concrete 2.3, steel 7.85).
constexpr double kConcreteUnitWeight = 2.2555295E-05;
constexpr double kSteelUnitWeight = 7.69822025E-05;

std::vector<TemplateField> solidFields() {
    // Design concrete of 30 N/mm2: flexural (tensile) strength 0.42 fc^(2/3), negative as
    // a tension, and the strain at it on the elastic modulus 28000.
    const double flexuralStress = -0.42 * std::pow(30.0, 2.0 / 3.0);
    // The order here is the Solid sheet's column order and the row writers and the factory writer
    // follow it, so inserting a field moves every later position.
    return {boolean("Use", true),
            boolean("Output", false),
            integer("Number", 1),
            real("Width", 0),
            real("Height", 0),
            real("Area", 0),
            real("Depth", 0),
            real("Left", 0),
            real("Introduction Strain", 0),
            text("Watch Strain", ""),
            real("Unit Volume Weight", kConcreteUnitWeight),
            text("Type", "Design (JSCE)"),
            real("Elastic Modulus", 28000),
            real("Flexural Stress", flexuralStress),
            real("Flexural Strain", flexuralStress / 28000),
            real("Ultimate Stress", 30),
            real("Ultimate Strain", 0.0035),
            real("Volumetric Ratio", 0)};
}

// Bars: deformed bar D13 of SD295. Tendons: strand of 13 mm of 930/1080 with its
// introduction strain.
struct SteelFactory {
    const char* diameter;
    double area;
    double introductionStrain;
    const char* watchStrain;
    double yieldStress;
    double yieldStrain;
    double ultimateStress;
    double ultimateStrain;
};

// Bar and both tendon kinds share this; only the diameter, area, strains and stresses vary.
// Everything else, including the elastic modulus 200000, is common.
std::vector<TemplateField> steelFields(const SteelFactory& f) {
    return {boolean("Use", true),
            boolean("Output", true),
            integer("Number", 1),
            variant("Diameter", f.diameter),
            real("Area", f.area),
            real("Depth", 0),
            real("Left", 0),
            real("Introduction Strain", f.introductionStrain),
            text("Watch Strain", f.watchStrain),
            real("Unit Volume Weight", kSteelUnitWeight),
            text("Type", "Design (JSCE)"),
            real("Elastic Modulus", 200000),
            real("Yield Stress", f.yieldStress),
            real("Yield Strain", f.yieldStrain),
            real("Ultimate Stress", f.ultimateStress),
            real("Ultimate Strain", f.ultimateStrain)};
}

std::vector<TemplateField> externalFields() {
    return {boolean("Use", true),  integer("Number", 1),   real("Depth", 0),
            real("Left", 0),       real("Axial Force", 0), real("Bending Moment", 0),
            real("Shear Force", 0)};
}

// The kinds run from KindSolid to KindExternal with no gap, which both lookups rely on when they
// subtract KindSolid to index their arrays.
void checkKind(ObjectKind kind, const char* where) {
    if (kind < model::KindSolid || kind > model::KindExternal)
        platform::raiseInternalError(std::string(where) + ": kind " + std::to_string(kind));
}

TemplateValue readField(const QString& section, const TemplateField& f) {
    switch (f.type) {
    case TemplateType::Boolean:
        return util::fncUtilIniGetBoolean(section, f.key, std::get<bool>(f.factory));
    case TemplateType::Integer:
        return util::fncUtilIniGetInteger(section, f.key, std::get<int16_t>(f.factory));
    case TemplateType::Double:
        return util::fncUtilIniGetDouble(section, f.key, std::get<double>(f.factory));
    case TemplateType::Variant:
        return util::fncUtilIniGetVariant(section, f.key, std::get<QString>(f.factory)).toString();
    case TemplateType::Text:
        return util::fncUtilIniGetString(section, f.key, std::get<QString>(f.factory));
    }
    // Reached only for a TemplateType value outside the five enumerators.
    platform::raiseInternalError("readRowTemplate: type " + std::to_string(int(f.type)));
}

} // namespace

const std::vector<TemplateField>& rowTemplateFields(ObjectKind kind) {
    // Built on the first call only, before the kind is checked. PreTendon and PosTendon get
    // identical tables.
    static const std::array<std::vector<TemplateField>, 5> tables = {
        solidFields(),
        steelFields({"D13", 126.7, 0, "0.001475", 295, 0.001475, 520, 0.2}),
        steelFields({"13", 132.7, 0.00378, "0.00465", 930, 0.00465, 1080, 0.05}),
        steelFields({"13", 132.7, 0.00378, "0.00465", 930, 0.00465, 1080, 0.05}),
        externalFields(),
    };
    checkKind(kind, "rowTemplateFields");
    // KindBar gives index 1, the D13 bar table.
    return tables[static_cast<size_t>(kind - model::KindSolid)];
}

QString rowTemplateSection(ObjectKind kind) {
    static const char* const names[] = {"Solid", "Bar", "PreTendon", "PosTendon", "External"};
    checkKind(kind, "rowTemplateSection");
    // KindSolid + 2 gives names[2] and the section "Add PreTendon".
    return QStringLiteral("Add ") + QString::fromLatin1(names[kind - model::KindSolid]);
}

const TemplateValue& RowTemplate::value(const QString& key) const {
    const std::vector<TemplateField>& fields = rowTemplateFields(kind);
    // The search stops at the shorter of the table and the values, and the first matching key
    // wins.
    for (size_t i = 0; i < fields.size() && i < values.size(); ++i)
        if (fields[i].key == key) return values[i];
    platform::raiseInternalError("RowTemplate::value: key " + key.toStdString());
}

RowTemplate factoryRowTemplate(ObjectKind kind) {
    RowTemplate t{kind, {}};
    for (const TemplateField& f : rowTemplateFields(kind))
        t.values.push_back(f.factory);
    return t;
}

RowTemplate readRowTemplate(ObjectKind kind) {
    const QString section = rowTemplateSection(kind);
    RowTemplate t{kind, {}};
    for (const TemplateField& f : rowTemplateFields(kind))
        t.values.push_back(readField(section, f));
    return t;
}

QString templateValueText(const TemplateValue& value) {
    struct Text {
        QString operator()(bool b) const {
            return b ? QStringLiteral("True") : QStringLiteral("False");
        }
        QString operator()(int16_t n) const { return QString::number(n); }
        QString operator()(double x) const { return util::formatGeneral(x); }
        QString operator()(const QString& s) const { return s; }
    };
    // std::visit picks the overload by the held alternative, so a bool and an int16_t never share
    // a conversion.
    return std::visit(Text{}, value);
}

bool writeFactoryRowTemplate(ObjectKind kind) {
    const QString section = rowTemplateSection(kind);
    bool ok = true;
    for (const TemplateField& f : rowTemplateFields(kind)) {
        // A number is stored with every digit it needs to read back unchanged.
        const QString text = f.type == TemplateType::Double
                                 ? util::formatRoundTrip(std::get<double>(f.factory))
                                 : templateValueText(f.factory);
        // The write comes before && ok, so every key is still written after a failed one. ok only
        // records that some write did not return 1.
        ok = util::fncUtilIniWrite(section, f.key, text) == 1 && ok;
    }
    return ok;
}

} // namespace kova::generators
