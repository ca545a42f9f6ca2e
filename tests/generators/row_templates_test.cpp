// The row templates: the table against the sheets' columns, the factory texts, and the
// reads from the settings file with and without keys.
#include "generators/row_templates.h"

#include "generator_fixture.h"
#include "platform/internal_error.h"
#include "sheets/sheet_layout.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::generators;
using model::ObjectKind;

namespace {

// Turns each held value into the text templateValueText gives for it, in field order, so a
// template can be compared with the string tables below as a sheet row would show it.
QStringList texts(const RowTemplate& t) {
    QStringList out;
    for (const TemplateValue& v : t.values)
        out << templateValueText(v);
    return out;
}

// Field keys of a kind in table order; an index into this list is also an index into the factory
// texts and into RowTemplate::values.
QStringList keys(ObjectKind kind) {
    QStringList out;
    for (const TemplateField& f : rowTemplateFields(kind))
        out << f.key;
    return out;
}

// The factory rows as the sheets show them. Steel unit weight: 7.85 t/m3 times
// 9.80665 / 1e6.
const QStringList& kSolid = test::kSolidFactoryTexts;
const QStringList kBar = {
    "True",           "True",          "1",      "D13", "126.7",    "0",   "0",  "0", "0.001475",
    "7.69822025E-05", "Design (JSCE)", "200000", "295", "0.001475", "520", "0.2"};
// Shared by PreTendon and PosTendon in kKinds: both kinds are expected to give the same factory
// texts.
const QStringList kTendon = {"True",
                             "True",
                             "1",
                             "13",
                             "132.7",
                             "0",
                             "0",
                             "0.00378",
                             "0.00465",
                             "7.69822025E-05",
                             "Design (JSCE)",
                             "200000",
                             "930",
                             "0.00465",
                             "1080",
                             "0.05"};
// Seven texts: an External row has far fewer fields than the sixteen of Bar and the tendons.
const QStringList kExternal = {"True", "1", "0", "0", "0", "0", "0"};

struct KindCase {
    ObjectKind kind;
    const char* section;
    const QStringList* factory;
};
const KindCase kKinds[] = {
    {model::KindSolid, "Add Solid", &kSolid},
    {model::KindBar, "Add Bar", &kBar},
    {model::KindPreTendon, "Add PreTendon", &kTendon},
    {model::KindPosTendon, "Add PosTendon", &kTendon},
    {model::KindExternal, "Add External", &kExternal},
};

class RowTemplates : public test::TempSettings {
protected:
    // Opening with WriteOnly truncates, so each call replaces the whole settings file; a second
    // call drops the sections written by the first.
    void writeIni(const QString& body) {
        QFile f(util::settingsFilePath());
        // A failed open returns from writeIni only; the test goes on, marked failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&f) << body;
    }
};

} // namespace

TEST(RowTemplateTable, KeysAreTheSheetsDataColumnsInOrder) {
    for (const KindCase& k : kKinds) {
        QStringList sheetKeys;
        for (const sheets::SheetColumn& c : sheets::sheetLayout(k.kind).columns)
            if (c.key != "No") sheetKeys << c.key;
        EXPECT_EQ(keys(k.kind), sheetKeys) << k.section;
        EXPECT_EQ(rowTemplateSection(k.kind), k.section);
    }
}

TEST(RowTemplateTable, FactoryTexts) {
    for (const KindCase& k : kKinds)
        EXPECT_EQ(texts(factoryRowTemplate(k.kind)), *k.factory) << k.section;
    // The values themselves, as the Solid template's defaults give them.
    const RowTemplate solid = factoryRowTemplate(model::KindSolid);
    // The tolerances sit near a double's resolution at these magnitudes; the strain is expected as
    // the stress divided by 28000.
    EXPECT_NEAR(std::get<double>(solid.value("Flexural Stress")), -4.055055415343644, 1e-15);
    EXPECT_NEAR(std::get<double>(solid.value("Flexural Strain")), -4.055055415343644 / 28000,
                1e-19);
    // std::get throws if the held alternative differs, so these lines also check that each value
    // is held as a double or as a string.
    EXPECT_EQ(std::get<QString>(solid.value("Watch Strain")), "");
    // Diameter belongs to Bar, not Solid; asking a template for a key it lacks throws instead of
    // giving a default.
    EXPECT_THROW(solid.value("Diameter"), platform::InternalError);
}

TEST(RowTemplateTable, KindsOutsideTheGeneratorsAreInternalErrors) {
    // None of these three values is a generator kind; the field table, the section lookup and the
    // settings read must each throw for all three.
    for (int kind : {-1, 0, 6}) {
        EXPECT_THROW(rowTemplateFields(ObjectKind(kind)), platform::InternalError) << kind;
        EXPECT_THROW(rowTemplateSection(ObjectKind(kind)), platform::InternalError) << kind;
        EXPECT_THROW(readRowTemplate(ObjectKind(kind)), platform::InternalError) << kind;
    }
}

TEST_F(RowTemplates, MissingFileOrSectionGivesTheFactoryTemplate) {
    for (const KindCase& k : kKinds)
        EXPECT_EQ(texts(readRowTemplate(k.kind)), *k.factory) << k.section;
    writeIni("[Add Solid]\nUse=False\n");
    // Solid is skipped because its Use key now differs; every other kind has no section in the
    // file and must still read as factory.
    for (const KindCase& k : kKinds)
        if (k.kind != model::KindSolid) {
            EXPECT_EQ(texts(readRowTemplate(k.kind)), *k.factory) << k.section;
        }
}

TEST_F(RowTemplates, KeysAreReadWithTheirTypedReads) {
    writeIni("[Add Bar]\n"
             "Use=False\n"
             "Output=-1\n"  // -1 reads as true
             "Number=3.7\n" // an Integer key takes the leading digits
             "Diameter=D16\n"
             "Area=198.6\n"
             "Watch Strain=\n" // present and empty: an empty cell
             "Type=Steel Bar\n"
             "Elastic Modulus=abc\n" // not a number: 0
             "Yield Stress=3.45E+02\n"
             "[Add External]\n"
             "Use=yes\n" // neither -1 nor True: false
             "Axial Force=-1500.25\n"
             "Shear Force=2e3\n");
    // Keys absent from the section keep their factory texts, e.g. Yield Strain stays 0.001475;
    // 3.45E+02 comes back as 345.
    const QStringList bar = {
        "False", "True",           "3",         "D16", "198.6", "0",        "0",   "0",
        "",      "7.69822025E-05", "Steel Bar", "0",   "345",   "0.001475", "520", "0.2"};
    EXPECT_EQ(texts(readRowTemplate(model::KindBar)), bar);
    // 2e3 is shown as 2000, and -1500.25 keeps its decimals.
    const QStringList external = {"False", "1", "0", "0", "-1500.25", "0", "2000"};
    EXPECT_EQ(texts(readRowTemplate(model::KindExternal)), external);
    EXPECT_EQ(texts(readRowTemplate(model::KindPreTendon)), kTendon);
}

TEST_F(RowTemplates, FactoryWriterStoresTheTextsTheReadersGiveBack) {
    // A section written beforehand: its Diameter and Area must be overwritten, while Other, a key
    // outside the template, must survive the writes.
    writeIni("[Add PreTendon]\nDiameter=(15)\nArea=140.7\nOther=kept\n");
    for (const KindCase& k : kKinds)
        ASSERT_TRUE(writeFactoryRowTemplate(k.kind)) << k.section;
    for (const KindCase& k : kKinds) {
        EXPECT_EQ(texts(readRowTemplate(k.kind)), *k.factory) << k.section;
        // Every key is present, stored as its cell text; the Solid's two flexural
        // values carry the 16 and 17 digits that read back as the same doubles.
        const QStringList names = keys(k.kind);
        for (int i = 0; i < names.size(); ++i) {
            // The stored text is the cell text except for Solid's two flexural values, which are
            // stored with full round-trip digits.
            QString stored = k.factory->at(i);
            if (k.kind == model::KindSolid && names[i] == "Flexural Stress")
                stored = "-4.055055415343644";
            if (k.kind == model::KindSolid && names[i] == "Flexural Strain")
                stored = "-0.00014482340769084444";
            // The default <missing> equals no expected text, so an absent key fails even where the
            // expected text is empty.
            EXPECT_EQ(util::fncUtilIniGetString(k.section, names[i], "<missing>"), stored)
                << k.section << " " << names[i].toStdString();
        }
    }
    EXPECT_EQ(util::fncUtilIniGetString("Add PreTendon", "Other", ""), "kept");
    // Exact equality: the stored digits parse back to the identical doubles.
    EXPECT_EQ(util::fncUtilIniGetDouble("Add Solid", "Flexural Stress", 0), -4.055055415343644);
    EXPECT_EQ(util::fncUtilIniGetDouble("Add Solid", "Flexural Strain", 0),
              -1.4482340769084444E-04);
}
