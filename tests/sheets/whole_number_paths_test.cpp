// The whole-number columns (a Bar's "Number", the Beam's "Half Span Fiber Number") by
// every way a value enters them: typed, pasted, and stored in a file. The sheet stores a
// whole number within the column's range, and the run's reader receives exactly it;
// anything else (a fraction, a number beyond the range or the 16-bit field) is refused by
// the sheet when it is entered, and by the reader when a file holds it, with the same
// message naming the row and the key (the reader's naming the sheet before it). Never a
// silent 0, never a rounded fraction.
#include "common/input_builder.h"
#include "model/members.h"
#include "model/readers.h"
#include "model/records.h"
#include "platform/archive.h"
#include "platform/gridfile.h"
#include "sheet_fixture.h"
#include "sheets/sheet_validate.h"

#include <variant>

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;
using model::ObjectKind;

namespace {

// A beam of 6000 span loaded 2000 apart (shear span 2000) in 30 segments; one Solid; one
// Bar of 4 copies in data row 1.
const char* kBeam = "Use | Total Span | Flexural Span | Shear Span | Half Span Fiber Number | "
                    "Half Span Fiber Length\n"
                    "True | 6000 | 2000 | 2000 | 30 | 100\n";
const char* kSolid = "Use | Number | Width | Height | Area | Depth | Elastic Modulus | "
                     "Ultimate Stress | Unit Volume Weight | Type\n"
                     "True | 1 | 300 | 600 | 180000 | 300 | 28000 | 30 | 2.35E-05 | Elastic\n";
const char* kBar = "Use | Number | Diameter | Area | Depth | Type | Elastic Modulus | "
                   "Ultimate Stress\n"
                   "True | 4 | D22 | 387.1 | 540 | Elastic | 200000 | 490\n";

// What the run's reader made of the cell: the number read, or the message it refused with.
using Received = std::variant<int, QString>;

struct Outcome {
    QString cell;      // what the sheet shows
    Received received; // what the reader made of it
    QStringList boxes; // the boxes of the entry (typed, pasted) or of the sheet's check
                       // of the stored text
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "cell \"" << o.cell.toStdString() << "\", ";
    if (const int* v = std::get_if<int>(&o.received))
        *os << "read " << *v;
    else
        *os << "refused \"" << std::get<QString>(o.received).toStdString() << '"';
    *os << ", boxes \"" << o.boxes.join("; ").toStdString() << '"';
}

bool operator==(const Outcome& a, const Outcome& b) {
    return a.cell == b.cell && a.received == b.received && a.boxes == b.boxes;
}

class WholeNumberPaths : public kova::testing::SheetTest {
protected:
    ObjectKind kind = model::KindBar;
    const char* key = "Number";

    // The document from the texts, the cell under test replaced by `stored` as it stands
    // when given, opened as the current document.
    void openDocument(const QString& stored = QString()) {
        const QString src = dir.filePath("src");
        QDir().mkpath(src);
        const std::pair<const char*, const char*> texts[] = {
            {"Beam.txt", kBeam}, {"Solid.txt", kSolid}, {"Bar.txt", kBar}};
        for (const auto& [name, text] : texts) {
            QFile f(QDir(src).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        const QString input = dir.filePath("doc.inp");
        QString error;
        ASSERT_TRUE(kova::testing::buildInputFile(src, input, &error)) << error.toStdString();
        if (!stored.isNull()) {
            const QString member = model::memberName(kind);
            const std::optional<QByteArray> text = archiveReadMember(input, member);
            ASSERT_TRUE(text);
            FlexGrid g;
            ASSERT_TRUE(loadGridFileText(g, *text, GridContentAll));
            g.setText(g.fixedRows(), QString::fromLatin1(key), stored);
            ASSERT_TRUE(archiveWriteMember(input, member, gridFileText(g, GridContentAll)));
        }
        // A file holding such a value is an input document: it opens.
        ASSERT_TRUE(model::isInputDocument(input, &error)) << error.toStdString();
        ASSERT_TRUE(kova::testing::openInputDocument(input, &error)) << error.toStdString();
    }

    // The run's read of the document.
    Received read() {
        ports.messages.shown.clear();
        if (kind == model::KindBeam) {
            if (model::fncMdiReadBeam()) return int(model::gBeam[0].HalfSpanFiberNumber);
        } else if (model::fncMdiReadObjects()) {
            return int(model::gBar[0].Number);
        }
        const QStringList boxes = ports.messages.prompts();
        return boxes.isEmpty() ? QStringLiteral("(no message)") : boxes.first();
    }

    // Closes the sheet (its member written back) and reads the document.
    Outcome closeAndRead(SheetWindow& w, const QStringList& boxes) {
        const QString shown = cell(w.VSFlexGrid1, 1, key);
        EXPECT_TRUE(w.unload(0));
        return {shown, read(), boxes};
    }

    // Typed: the editor opened by the first key with the old text selected, each key
    // through the column's key filter ("Integer": digits only), the first admitted one
    // replacing the selection.
    Outcome typed(const QString& keys) {
        openDocument();
        SheetWindow& w = open(kind);
        FlexGrid& g = w.VSFlexGrid1;
        go(g, 1, key);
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
        ports.messages.shown.clear();
        edit.commit();
        const QStringList boxes = ports.messages.prompts();
        if (edit.isOpen()) edit.cancel(); // Escape after a refusal
        return closeAndRead(w, boxes);
    }

    // Pasted: the clipboard's text pasted into the cell (Shift+Insert's paste).
    Outcome pasted(const QString& clip) {
        openDocument();
        SheetWindow& w = open(kind);
        FlexGrid& g = w.VSFlexGrid1;
        go(g, 1, key);
        ports.clipboard.setText(clip);
        ports.messages.shown.clear();
        EXPECT_TRUE(fncFlexGridPaste(g, 1, gUndoLevel[kind], gRedoCount[kind], kind));
        return closeAndRead(w, ports.messages.prompts());
    }

    // Stored: the text in the file's cell; the sheet shows it, and its check of the text
    // (as if it were entered) must agree with the reader.
    Outcome stored(const QString& text) {
        openDocument(text);
        SheetWindow& w = open(kind);
        FlexGrid& g = w.VSFlexGrid1;
        ports.messages.shown.clear();
        const int row = rowOf(1), col = g.colIndex(QString::fromLatin1(key));
        sheetRefuses = sheetValidateEdit(g, kind, row, col, text, -1);
        return closeAndRead(w, ports.messages.prompts());
    }

    bool sheetRefuses = false;
};

} // namespace

TEST_F(WholeNumberPaths, TheRunReceivesTheWholeNumberTheSheetShowsOrBothRefuse) {
    // By hand: the key filter of both columns admits digits only, so "-", "." and "e" are
    // dropped as they are typed; a paste and a file bring the text as it is. The sheet's
    // reading takes 1e3 as 1000. Copies run from 0 to 32767, segments from 1 to 5000. The
    // Bar's Number held 4 and the Beam's segments 30 before an entry.
    const QString copies = "Number should be between 0 and 32767 (1, Number).";
    const QString copiesWhole = "Whole number is required (1, Number).";
    const QString fibers =
        "Half span fiber number should be between 1 and 5000 (1, Half Span Fiber Number).";
    const QString fibersWhole = "Whole number is required (1, Half Span Fiber Number).";
    // The reader's refusals: the sheets are closed, so each names its sheet.
    const QString readCopies = "Bar sheet: " + copies;
    const QString readCopiesWhole = "Bar sheet: " + copiesWhole;
    const QString readFibers = "Beam sheet: " + fibers;
    const QString readFibersWhole = "Beam sheet: " + fibersWhole;
    const struct {
        ObjectKind kind;
        const char* form;
        Outcome typed, pasted, stored;
    } cases[] = {
        {model::KindBar, "7", {"7", 7, {}}, {"7", 7, {}}, {"7", 7, {}}},
        {model::KindBar, "40000",
         {"4", 4, {copies}}, {"4", 4, {copies}}, {"40000", readCopies, {copies}}},
        {model::KindBar, "32768",
         {"4", 4, {copies}}, {"4", 4, {copies}}, {"32768", readCopies, {copies}}},
        {model::KindBar, "-1", {"1", 1, {}}, {"4", 4, {copies}}, {"-1", readCopies, {copies}}},
        {model::KindBar, "4.5",
         {"45", 45, {}}, {"4", 4, {copiesWhole}}, {"4.5", readCopiesWhole, {copiesWhole}}},
        {model::KindBar, "2.5",
         {"25", 25, {}}, {"4", 4, {copiesWhole}}, {"2.5", readCopiesWhole, {copiesWhole}}},
        {model::KindBar, "1e3", {"13", 13, {}}, {"1e3", 1000, {}}, {"1e3", 1000, {}}},
        {model::KindBeam, "40000",
         {"30", 30, {fibers}}, {"30", 30, {fibers}}, {"40000", readFibers, {fibers}}},
        {model::KindBeam, "32768",
         {"30", 30, {fibers}}, {"30", 30, {fibers}}, {"32768", readFibers, {fibers}}},
        {model::KindBeam, "-1", {"1", 1, {}}, {"30", 30, {fibers}}, {"-1", readFibers, {fibers}}},
        {model::KindBeam, "2.5",
         {"25", 25, {}}, {"30", 30, {fibersWhole}}, {"2.5", readFibersWhole, {fibersWhole}}},
        {model::KindBeam, "4.5",
         {"45", 45, {}}, {"30", 30, {fibersWhole}}, {"4.5", readFibersWhole, {fibersWhole}}},
        {model::KindBeam, "1e3", {"13", 13, {}}, {"1e3", 1000, {}}, {"1e3", 1000, {}}},
    };
    for (const auto& c : cases) {
        kind = c.kind;
        key = c.kind == model::KindBeam ? "Half Span Fiber Number" : "Number";
        const QString form = QString::fromLatin1(c.form);
        SCOPED_TRACE(std::string(key) + " " + c.form);
        EXPECT_EQ(typed(form), c.typed) << "typed";
        EXPECT_EQ(pasted(form), c.pasted) << "pasted";
        const Outcome s = stored(form);
        EXPECT_EQ(s, c.stored) << "stored";
        // The sheet refuses the stored text exactly when the reader does.
        EXPECT_EQ(sheetRefuses, std::holds_alternative<QString>(s.received)) << "stored";
    }
}
