// One reading of a number for the sheet and the run: a text entered into a numeric cell by
// typing, by a paste or from a stored file reaches the model as exactly the number the
// sheet reads in the cell it shows, or the sheet and the run's reader both refuse it with
// the same message (the reader's after the sheet's name).
#include "common/input_builder.h"
#include "model/members.h"
#include "model/readers.h"
#include "platform/archive.h"
#include "platform/gridfile.h"
#include "sheet_fixture.h"
#include "sheets/sheet_cells.h"
#include "sheets/sheet_validate.h"

#include <variant>

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;

namespace {

// One Solid in use; its "Depth" is the cell under test (a "-Double" column: the cell
// editor takes digits, "." and "-" only).
const char* kSolid = "Use | Number | Width | Height | Area | Depth | Elastic Modulus | "
                     "Ultimate Stress | Unit Volume Weight | Type\n"
                     "True | 1 | 300 | 20 | 6000 | 100 | 28000 | 30 | 2.35E-05 | Elastic\n";
const QString kRefused = QStringLiteral("Numeric expression is required (1, Depth).");
// The reader's refusal: the sheets are closed when the run reads, so it names its sheet.
const QString kReadRefused = QStringLiteral("Solid sheet: ") + kRefused;

// What the model received: the Depth read, or the message with which the read refused.
using Received = std::variant<double, QString>;

struct Outcome {
    QString cell;      // what the sheet shows
    Received received; // what the run's reader made of it
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "cell \"" << o.cell.toStdString() << "\", ";
    if (const double* v = std::get_if<double>(&o.received))
        *os << "read " << *v;
    else
        *os << "refused \"" << std::get<QString>(o.received).toStdString() << '"';
}

bool operator==(const Outcome& a, const Outcome& b) {
    return a.cell == b.cell && a.received == b.received;
}

class NumberEntryPaths : public kova::testing::SheetTest {
protected:
    // A new document from the Solid text (its Depth cell replaced by `storedDepth` as it
    // stands, blanks included), opened as the current document.
    void openDocument(const QString& storedDepth = QString()) {
        const QString src = dir.filePath("src");
        QDir().mkpath(src);
        QFile f(QDir(src).filePath("Solid.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kSolid);
        f.close();
        const QString input = dir.filePath("doc.inp");
        QString error;
        ASSERT_TRUE(kova::testing::buildInputFile(src, input, &error)) << error.toStdString();
        if (!storedDepth.isNull()) {
            const QString member = model::memberName(model::KindSolid);
            const std::optional<QByteArray> text = archiveReadMember(input, member);
            ASSERT_TRUE(text);
            FlexGrid g;
            ASSERT_TRUE(loadGridFileText(g, *text, GridContentAll));
            g.setText(g.fixedRows(), "Depth", storedDepth);
            ASSERT_TRUE(archiveWriteMember(input, member, gridFileText(g, GridContentAll)));
        }
        ASSERT_TRUE(kova::testing::openInputDocument(input, &error)) << error.toStdString();
    }

    // The run's read of the document's objects.
    Received readDepth() {
        ports.messages.shown.clear();
        if (model::fncMdiReadObjects()) return model::gSolid[0].Depth;
        const QStringList boxes = ports.messages.prompts();
        return boxes.isEmpty() ? QStringLiteral("(no message)") : boxes.first();
    }

    // Closes the Solid sheet (its member written back) and reads the document.
    Outcome closeAndRead(SheetWindow& w) {
        const QString shown = cell(w.VSFlexGrid1, 1, "Depth");
        EXPECT_TRUE(w.unload(0));
        return {shown, readDepth()};
    }

    // Typed: the editor opened by the first key with the old text selected, each key
    // through the column's key filter, the first admitted one replacing the selection.
    Outcome typed(const QString& keys) {
        openDocument();
        SheetWindow& w = open(model::KindSolid);
        FlexGrid& g = w.VSFlexGrid1;
        go(g, 1, "Depth");
        GridEdit& edit = g.edit();
        EXPECT_TRUE(edit.open(GridEdit::Origin::User, true));
        QString text = edit.editText();
        bool replaced = false;
        for (const QChar ch : keys) {
            const EditKeyResult r = edit.editorKey(ch.unicode());
            if (r.action != EditKeyAction::Insert) continue;
            text = (replaced ? text : QString()) + QChar(r.keyAscii);
            replaced = true;
            edit.userText(text);
        }
        edit.commit();
        if (edit.isOpen()) edit.cancel();
        return closeAndRead(w);
    }

    // Pasted: the clipboard's text pasted into the cell (Shift+Insert's paste).
    Outcome pasted(const QString& clip) {
        openDocument();
        SheetWindow& w = open(model::KindSolid);
        FlexGrid& g = w.VSFlexGrid1;
        go(g, 1, "Depth");
        ports.clipboard.setText(clip);
        ports.messages.shown.clear();
        EXPECT_TRUE(fncFlexGridPaste(g, 1, gUndoLevel[1], gRedoCount[1], 1));
        pasteBoxes = ports.messages.prompts();
        return closeAndRead(w);
    }

    // Stored: the text in the file's cell; the sheet shows it, and the sheet's check of
    // the text (as if it were entered) is what the run's reader must agree with.
    Outcome stored(const QString& text) {
        openDocument(text);
        SheetWindow& w = open(model::KindSolid);
        FlexGrid& g = w.VSFlexGrid1;
        ports.messages.shown.clear();
        const int row = rowOf(1), col = g.colIndex("Depth");
        sheetRefuses = sheetValidateEdit(g, model::KindSolid, row, col, text, -1);
        sheetBoxes = ports.messages.prompts();
        sheetReads = sheetNumber(g.textMatrix(row, col));
        return closeAndRead(w);
    }

    QStringList pasteBoxes, sheetBoxes;
    bool sheetRefuses = false;
    std::optional<double> sheetReads;
};

} // namespace

TEST_F(NumberEntryPaths, TheModelReceivesWhatTheSheetShowsOrBothRefuse) {
    // By hand: the key filter drops "(", ")", "+", ",", "e", "x", "n", "a" and blanks; the
    // one reading takes plain and exponent forms, blanks around and a leading "+", and
    // "(540)" as -540; it refuses thousands separators, numbers beyond the double range,
    // "nan" and hexadecimal. The cell held 100 before a typed or pasted entry.
    const struct {
        const char* form;
        Outcome typed, pasted, stored;
    } cases[] = {
        {"540", {"540", 540.0}, {"540", 540.0}, {"540", 540.0}},
        {"5.4e2", {"5.42", 5.42}, {"5.4e2", 540.0}, {"5.4e2", 540.0}},
        {"(540)", {"540", 540.0}, {"(540)", -540.0}, {"(540)", -540.0}},
        {"+5", {"5", 5.0}, {"+5", 5.0}, {"+5", 5.0}},
        {" 5 ", {"5", 5.0}, {" 5 ", 5.0}, {" 5 ", 5.0}},
        {"1,234", {"1234", 1234.0}, {"100", 100.0}, {"1,234", kReadRefused}},
        {"1e400", {"1400", 1400.0}, {"100", 100.0}, {"1e400", kReadRefused}},
        {"nan", {"100", 100.0}, {"100", 100.0}, {"nan", kReadRefused}},
        {"0x10", {"010", 10.0}, {"100", 100.0}, {"0x10", kReadRefused}},
    };
    for (const auto& c : cases) {
        const QString form = QString::fromLatin1(c.form);
        SCOPED_TRACE(c.form);
        EXPECT_EQ(typed(form), c.typed) << "typed";

        EXPECT_EQ(pasted(form), c.pasted) << "pasted";
        // A refused paste says so, with the sheet's message; an accepted one says nothing.
        const bool refused = c.pasted.cell != form;
        EXPECT_EQ(pasteBoxes, refused ? QStringList{kRefused} : QStringList{}) << "pasted";

        const Outcome s = stored(form);
        EXPECT_EQ(s, c.stored) << "stored";
        // The run reads the number the sheet reads in the cell, or refuses as the sheet
        // refuses that text, with the same message after the sheet's name.
        if (const double* v = std::get_if<double>(&s.received)) {
            EXPECT_EQ(sheetReads, *v);
            EXPECT_FALSE(sheetRefuses);
            EXPECT_TRUE(sheetBoxes.isEmpty());
        } else {
            EXPECT_FALSE(sheetReads.has_value());
            EXPECT_TRUE(sheetRefuses);
            QStringList named = sheetBoxes;
            for (QString& box : named) box.prepend("Solid sheet: ");
            EXPECT_EQ(named, QStringList{std::get<QString>(s.received)});
        }
    }
}
