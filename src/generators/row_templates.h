// The row templates of the object generators: for each generated kind (Solid, Bar,
// PreTendon, PosTendon, External) the settings section "Add " + kind name whose keys are
// the kind's column keys, with each key's type and factory value. One table serves the
// generators (which read their template when their dialog loads), the row writers (which
// write it cell by cell) and the command that writes the factory values back into the
// settings.
#pragma once

#include "model/records.h"

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace kova::generators {

// How a key is read from the settings and written into a cell.
enum class TemplateType {
    Boolean, // fncUtilIniGetBoolean; cell "True" or "False"
    Integer, // fncUtilIniGetInteger (16-bit); cell in decimal
    Double,  // fncUtilIniGetDouble; cell in the general 15-digit form
    Variant, // fncUtilIniGetVariant (a size name such as "D13" or a number); cell as read
    Text,    // fncUtilIniGetString; cell as read
};

// A template value; Variant and Text keys hold a QString.
using TemplateValue = std::variant<bool, int16_t, double, QString>;

struct TemplateField {
    QString key; // the column key, which is also the settings key
    TemplateType type;
    TemplateValue factory; // the value of a missing key
};

// The fields of a kind in the order of its sheet's data columns ("No" is not one), which
// is the order the row writers and the factory writer follow. Kinds 1..5; any other kind
// is internal error 51.
const std::vector<TemplateField>& rowTemplateFields(model::ObjectKind kind);

// "Add Solid", "Add Bar", "Add PreTendon", "Add PosTendon", "Add External"; the point
// generator's caption is the same text. Kinds 1..5, else internal error 51.
QString rowTemplateSection(model::ObjectKind kind);

// A template record: one value per field of rowTemplateFields(kind), in that order.
struct RowTemplate {
    model::ObjectKind kind = model::KindSolid;
    std::vector<TemplateValue> values;

    // The value of a key; an unknown key is internal error 51.
    const TemplateValue& value(const QString& key) const;
};

// The factory template of a kind (every field at its factory value).
RowTemplate factoryRowTemplate(model::ObjectKind kind);

// Reads the kind's template from its settings section, every key with the typed read of
// its type and its factory value as the default. The settings file is read anew.
RowTemplate readRowTemplate(model::ObjectKind kind);

// The cell text of a value: "True"/"False", the integer in decimal, a double in the
// general 15-significant-digit form, a text unchanged.
QString templateValueText(const TemplateValue& value);

// Writes the kind's factory values into its settings section, key by key in the table's
// order, each as its cell text (a number with the digits it needs to read back as the
// same double). False when a key could not be written.
bool writeFactoryRowTemplate(model::ObjectKind kind);

} // namespace kova::generators
