/*
 * Draws the stress-strain curve of one Solid, Bar, PreTendon or PosTendon record over a strain
 * range, either into a new producer window for the current row of an input sheet or into a chart
 * the caller has laid out. fncChartStressStrain checks the kind, reads the range and the row, and
 * checks the range before chartRecord replaces the window, sets its caption and axis titles and
 * calls drawCurve. RecordStress wraps the kind's law: its first failure is noted in a LawFailures,
 * and every later point counts as 0. The collected notes are reported once, after the chart's
 * redraw suspension has ended.
 */
#include "charts/stress_strain_chart.h"

#include "charts/chart_layouts.h"
#include "charts/producer_windows.h"
#include "model/laws.h"
#include "model/readers.h"
#include "platform/internal_error.h"
#include "sheets/flexgrid_toolkit.h"
#include "util/findable_file.h"
#include "util/numtext.h"
#include "util/text_path.h"

#include <cmath>
#include <string>
#include <type_traits>

namespace kova::charts {

using platform::ChartAxis;
using platform::ChartData;
using platform::FlexGrid;

namespace {

struct KindTexts {
    const char* word;
    const char* xTitle;
    const char* yTitle;
};

// The public functions also call this only for its check, so a bad kind raises the internal error
// before any window, setting or sheet is touched.
const KindTexts& kindTexts(int objectKind) {
    static const KindTexts kTexts[] = {
        {"Solid", "Compression Strain (%)", "Compression Stress"},
        {"Bar", "Tension Strain (%)", "Tension Stress"},
        {"PreTendon", "Tension Strain (%)", "Tension Stress"},
        {"PosTendon", "Tension Strain (%)", "Tension Stress"},
    };
    if (objectKind < model::KindSolid || objectKind > model::KindPosTendon)
        platform::raiseInternalError("stress-strain chart: kind " + std::to_string(objectKind));
    return kTexts[objectKind - 1];
}

// The stress of one record at a strain, by its kind's law. After the law has failed once
// (or its file is not one to read) every later point counts as 0 without asking it again.
template <class Record> class RecordStress {
public:
    // failed_ is set here, before any point, when the Type file cannot be read, so every at()
    // returns 0 and the file's note is recorded exactly once.
    RecordStress(int kind, Record& record, LawFailures& failures)
        : kind_(kind), record_(record), failures_(failures) {
        // A Type that names no law is opened as a file: only an existing regular file is
        // read, so that a device or a pipe cannot hold the program up.
        const QString& type = record.Type;
        if (model::isStressStrainFileType(static_cast<model::ObjectKind>(kind), type) &&
            !util::isFindableFile(type)) {
            failures_.note(QStringLiteral("Type file \"") + type + QStringLiteral("\" not found."));
            failed_ = true;
        }
    }
    // Only a CalculationError marks the law failed. A cancellation is rethrown for the caller to
    // handle. For example, if the law throws at point 5, points 5 onward and the watch point all
    // read 0 under one note.
    double at(double strain) {
        if (failed_) return 0;
        try {
            return law(strain);
        } catch (const model::CalculationCancelled&) {
            throw;
        } catch (const model::CalculationError& e) {
            failures_.note(e.message());
            failed_ = true;
            return 0;
        }
    }

private:
    double law(double strain) {
        // A typSolid record compiles only the solid law. For a typBar record, kind_ chooses among
        // the three bar laws, and the default branch serves PosTendon.
        if constexpr (std::is_same_v<Record, model::typSolid>) {
            return model::fncSSSolid(strain, record_);
        } else {
            switch (kind_) {
            case model::KindBar:
                return model::fncSSBar(strain, record_);
            case model::KindPreTendon:
                return model::fncSSPreTendon(strain, record_);
            default:
                return model::fncSSPosTendon(strain, record_);
            }
        }
    }

    int kind_;
    Record& record_;
    LawFailures& failures_;
    bool failed_ = false;
};

// The row count is set before any point is written, inside one redraw suspension. Each row comes
// from rounding the quotient, not from counting passes, so drift from the additions cannot shift a
// point. For example, From -0.1, To 0.1 and Step 0.0001 give 2003 rows, with the points in rows 1
// to 2001.
template <class Record>
void drawCurve(ChartData& chart, RecordStress<Record>& stress, const QString& watchStrain,
               const StrainRange& range) {
    const ChartData::RedrawSuspension quiet(chart);
    chart.setRowCount(strainRangeRows(range));
    // The strain advances by repeated addition, so rounding decides whether To is reached.
    const bool up = range.step > 0;
    // The Step's sign picks the comparison. A proper range (nonzero Step leading toward To) is
    // what lets this loop end.
    for (double s = range.from; up ? s <= range.to : s >= range.to; s += range.step) {
        const int row = static_cast<int>(std::nearbyint((s - range.from) / range.step + 1));
        chart.setScaledValue(row, kSeriesCurve, s);
        chart.setScaledValue(row, kSeriesCurve + 1, stress.at(s));
    }
    // Watch text that does not read as a number is passed over silently. The law is asked at the
    // watch strain only after the curve, so an earlier failure makes its stress 0.
    if (watchStrain.isEmpty()) return;
    if (const std::optional<double> w = util::parseNumber(watchStrain)) {
        chart.setScaledValue(1, kSeriesWatch, *w);
        chart.setScaledValue(1, kSeriesWatch + 1, stress.at(*w));
    }
}

template <class Record>
void chartRecord(Record& record, int objectKind, const StrainRange& range) {
    // Closing first means each command gets a newly shown window, and its caption is extended with
    // the kind and the Type.
    closeProducerWindow(kChartKindStressStrain);
    ChartWindow& w = showProducerWindow(kChartKindStressStrain);
    const KindTexts& texts = kindTexts(objectKind);
    w.setCaption(w.caption + QStringLiteral(" - ") + QString::fromLatin1(texts.word) +
                 QStringLiteral(" - ") +
                 (record.Type.isEmpty() ? QStringLiteral("(No type)")
                                        : util::fncUtilShortenPath(record.Type, 0)));
    ChartData& chart = w.MSChart1;
    // failures outlives the inner block, so its messages appear only after the suspension has
    // ended and the chart has redrawn.
    LawFailures failures;
    {
        const ChartData::RedrawSuspension quiet(chart);
        chart.setAxisTitle(ChartAxis::X, QString::fromLatin1(texts.xTitle));
        chart.setAxisTitle(ChartAxis::Y, QString::fromLatin1(texts.yTitle));
        try {
            RecordStress<Record> stress(objectKind, record, failures);
            drawCurve(chart, stress, record.WatchStrain, range);
        } catch (const model::CalculationCancelled&) {
            // A law's question was cancelled: what is drawn stays.
        }
    }
    failures.report();
}

// The sheet's current row, the grid's redraw off while it is read.
template <class Record, class Read> Record readCurrentRow(FlexGrid& sheet, Read read) {
    const sheets::RedrawSuspended quiet(sheet);
    Record record;
    // The row is counted from the first data row: with one fixed row, sheet row 1 gives Row 0.
    record.Row = sheet.row() - sheet.fixedRows();
    read(sheet, sheet.row(), record);
    return record;
}

} // namespace

void drawStressStrainCurve(ChartData& chart, model::typSolid& solid, const StrainRange& range,
                           LawFailures& failures) {
    RecordStress<model::typSolid> stress(model::KindSolid, solid, failures);
    drawCurve(chart, stress, solid.WatchStrain, range);
}

void drawStressStrainCurve(ChartData& chart, int objectKind, model::typBar& bar,
                           const StrainRange& range, LawFailures& failures) {
    kindTexts(objectKind);
    RecordStress<model::typBar> stress(objectKind, bar, failures);
    drawCurve(chart, stress, bar.WatchStrain, range);
}

void fncChartStressStrain(FlexGrid& sheet, int objectKind) {
    // The kind is checked first, so an unknown kind raises before the settings or the sheet are
    // read. The row is read before the range is judged.
    kindTexts(objectKind);
    const StrainRange range = readStrainRange(objectKind);
    if (objectKind == model::KindSolid) {
        model::typSolid record =
            readCurrentRow<model::typSolid>(sheet, model::readSolidCells);
        if (!checkStrainRange(range)) return;
        chartRecord(record, objectKind, range);
    } else {
        model::typBar record = readCurrentRow<model::typBar>(sheet, model::readBarCells);
        if (!checkStrainRange(range)) return;
        chartRecord(record, objectKind, range);
    }
}

} // namespace kova::charts
