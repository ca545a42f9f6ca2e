// The colours that mark input and read-only cells: header colours per kind, the material
// cells by each row's Type, and the editor refused on grey cells.
#include "model/records.h"
#include "platform/flexgrid.h"
#include "platform/grid_edit.h"
#include "platform/internal_error.h"
#include "sheets/sheet_colours.h"
#include "sheets/sheet_events.h"
#include "sheets/sheet_layout.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;

namespace {

// Passed to fncGridHeaderColors as the caller's colour. It is neither black nor the grey text
// colour, so cells given it can be told apart.
const QColor kLaw(200, 0, 0); // a colour no rule uses, standing for the caller's

// 'B' black, 'G' grey, 'L' the caller's colour, '?' anything else.
char colourCode(const QColor& c) {
    // Grey is matched exactly against kGrayTextColor. Any other colour that is not black or kLaw
    // becomes '?', which never matches an expectation.
    if (c == kGrayTextColor) return 'G';
    if (c == QColor(0, 0, 0)) return 'B';
    if (c == kLaw) return 'L';
    return '?';
}

// Columns named in neither list are expected to be black.
struct HeaderCase {
    model::ObjectKind kind;
    QStringList grey;
    QStringList law;
};

} // namespace

// For each kind, header rows 0..2 of every column from 1 on get one colour: grey, the caller's
// colour or black. Row 3, the first data row, keeps no set colour. Column 0 is pre-marked with
// (1,2,3) to show the call leaves it alone. A kind value of 6 throws InternalError.
TEST(SheetColours, HeaderRowsGetOneColourPerColumnAndColumnZeroStaysAsItWas) {
    const HeaderCase cases[] = {
        {model::KindBeam, {"Shear Span", "Half Span Fiber Length"}, {}},
        {model::KindSolid,
         {"Area", "Flexural Strain", "Volumetric Ratio"},
         {"Flexural Stress", "Ultimate Stress", "Ultimate Strain"}},
        {model::KindBar, {"Area", "Yield Strain"}, {"Yield Stress", "Ultimate Stress", "Ultimate Strain"}},
        {model::KindPreTendon,
         {"Area", "Yield Strain"},
         {"Yield Stress", "Ultimate Stress", "Ultimate Strain"}},
        {model::KindPosTendon,
         {"Area", "Yield Strain"},
         {"Yield Stress", "Ultimate Stress", "Ultimate Strain"}},
        {model::KindExternal, {"Shear Force"}, {}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.kind);
        FlexGrid g;
        layOutSheetGrid(g, c.kind);
        const QColor mark(1, 2, 3);
        for (int r = 0; r < 3; ++r)
            g.setCellForeColor(r, 0, mark);
        fncGridHeaderColors(g, c.kind, kLaw);
        for (int col = 1; col < g.cols(); ++col) {
            const QString key = g.colKey(col);
            // Grey takes precedence: a key in both lists would be expected grey.
            const char want = c.grey.contains(key) ? 'G' : c.law.contains(key) ? 'L' : 'B';
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(colourCode(g.cellForeColor(r, col)), want) << key.toStdString() << " row " << r;
            EXPECT_FALSE(g.cellForeColor(3, col).isValid()) << "data rows are the renumbering's";
        }
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(g.cellForeColor(r, 0), mark);
    }
    FlexGrid g;
    layOutSheetGrid(g, model::KindSolid);
    EXPECT_THROW(fncGridHeaderColors(g, 6, kLaw), InternalError);
}

// The Type must match exactly. "elastic", "Elastic " with a trailing blank, an empty text,
// "File..." and a path all give the empty-Type pattern, where only Elastic Modulus is black. For
// Solid "Elastic" the result is "BGGBGG": Elastic Modulus and Ultimate Stress are black.
TEST(SheetColours, MaterialCellsFollowTheTypeTextExactly) {
    struct Case {
        model::ObjectKind kind;
        const char* type;
        const char* colours; // the kind's material columns in order
    };
    // Solid: Elastic Modulus, Flexural Stress, Flexural Strain, Ultimate Stress, Ultimate
    // Strain, Volumetric Ratio. Bars and tendons: Elastic Modulus, Yield Stress, Yield
    // Strain, Ultimate Stress, Ultimate Strain.
    const Case cases[] = {
        {model::KindSolid, "Elastic", "BGGBGG"},
        {model::KindSolid, "Design (JSCE)", "BBGBGG"},
        {model::KindSolid, "Plane (e-Function)", "BBGBGG"},
        {model::KindSolid, "Confined", "BGGGGG"},
        {model::KindSolid, "Confined (Kent & Park)", "BGGGGG"},
        {model::KindSolid, "Steel Bar", "BGGGGG"},
        {model::KindSolid, "elastic", "BGGGGG"},
        {model::KindSolid, "Elastic ", "BGGGGG"},
        {model::KindSolid, "", "BGGGGG"},
        {model::KindSolid, "File...", "BGGGGG"},
        {model::KindBar, "Elastic", "BGGBG"},
        {model::KindBar, "Design (JSCE)", "BBGGB"},
        {model::KindBar, "Steel Bar", "BBGBB"},
        {model::KindBar, "FRP Bar", "BGGBG"},
        {model::KindBar, "Plane (e-Function)", "BGGGG"},
        {model::KindBar, "/data/steel.ss", "BGGGG"},
        {model::KindPreTendon, "Design (JSCE)", "BGGBB"},
        {model::KindPosTendon, "Design (JSCE)", "BGGBB"},
        {model::KindPosTendon, "Steel Bar", "BBGBB"},
        {model::KindPreTendon, "Confined", "BGGGG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " kind " + std::to_string(c.kind));
        FlexGrid g;
        layOutDefaultSheet(g, c.kind);
        // Row 4 holds the Type; row 3 stays empty and keeps the empty-Type colours.
        g.setText(4, "Type", QString::fromLatin1(c.type));
        fncMainSetTypeCellColors(g, static_cast<int16_t>(c.kind));
        const QStringList columns =
            c.kind == model::KindSolid
                ? QStringList{"Elastic Modulus", "Flexural Stress", "Flexural Strain",
                              "Ultimate Stress", "Ultimate Strain", "Volumetric Ratio"}
                : QStringList{"Elastic Modulus", "Yield Stress", "Yield Strain", "Ultimate Stress",
                              "Ultimate Strain"};
        QString got, empty;
        for (const QString& key : columns) {
            got += colourCode(g.cellForeColor(4, g.colIndex(key)));
            empty += colourCode(g.cellForeColor(3, g.colIndex(key)));
        }
        EXPECT_EQ(got.toStdString(), c.colours);
        // For Solid's six columns the empty-Type pattern is "BGGGGG", and for the five-column
        // kinds it is "BGGGG".
        EXPECT_EQ(empty.toStdString(), std::string(1, 'B') + std::string(columns.size() - 1, 'G'));
    }
}

TEST(SheetColours, BeamAndExternalKeepTheirColoursAndRedrawComesBackAsItWas) {
    for (model::ObjectKind kind : {model::KindBeam, model::KindExternal}) {
        FlexGrid g;
        layOutDefaultSheet(g, kind);
        // An unrelated cell's colour is set, and redraw is switched off, to check that the call
        // changes neither.
        g.setCellForeColor(5, 2, QColor(9, 9, 9));
        g.setRedraw(false);
        fncMainSetTypeCellColors(g, static_cast<int16_t>(kind));
        EXPECT_FALSE(g.redraw());
        EXPECT_EQ(g.cellForeColor(5, 2), QColor(9, 9, 9));
        // The Shear column of a data row is grey whatever the Type.
        EXPECT_EQ(colourCode(g.cellForeColor(5, g.colIndex(kind == model::KindBeam ? "Shear Span"
                                                                                   : "Shear Force"))),
                  'G');
    }
}

// Area and Flexural Strain are grey by layout, and Flexural Stress is grey because row 5 has no
// Type. Depth is set to (128,128,128), a grey that is not kGrayTextColor, and still opens, so only
// that exact colour blocks the editor.
TEST(SheetColours, TheEditorNeverOpensOnAGreyCellAndOpensOnAnyOtherColour) {
    FlexGrid g;
    layOutDefaultSheet(g, model::KindSolid);
    SheetEvents events(g);
    events.setKind(model::KindSolid);
    g.edit().setHandler(&events);
    g.edit().setEditable(EditKeyboardMouse);
    struct Case {
        const char* key;
        QColor colour; // invalid: as laid out
        bool opens;
    };
    const Case cases[] = {
        {"Area", {}, false},
        {"Flexural Strain", {}, false},
        {"Flexural Stress", {}, false}, // no Type: not used
        {"Width", {}, true},
        {"Elastic Modulus", {}, true},
        {"Depth", QColor(128, 128, 128), true}, // an ordinary grey is no read-only mark
        {"Left", QColor(255, 0, 0), true},
    };
    for (const Case& c : cases) {
        const int col = g.colIndex(c.key);
        if (c.colour.isValid()) g.setCellForeColor(5, col, c.colour);
        g.select(5, col, 5, col);
        EXPECT_EQ(g.edit().open(GridEdit::Origin::User), c.opens) << c.key;
        // Cancelling closes any editor that opened, so the next case's open starts from a closed
        // editor.
        g.edit().cancel();
    }
}
