/*
 * Implements a chart window. Loading takes the kind from the global index, reads its settings and
 * the shared series styles, and sets up the legend grid and main chart before the kind's body
 * runs; unloading writes the state and layout fields back. Legend, splitter and chart mouse
 * handlers keep a drag record whose start point is snapped to a grid. Each move passes that record
 * to a step helper, which returns a new legend rectangle, width ratio or axis scale, or nothing.
 * Resizing lays the charts out again from the width ratio and sends the legend home. Most changes
 * end with tell().
 */
#include "charts/chart_window.h"

#include "frame/command_surface.h"
#include "frame/openers.h"
#include "charts/chart_helpers.h"
#include "charts/chart_kinds.h"
#include "charts/chart_style.h"
#include "charts/text_measure.h"
#include "platform/grid_metrics.h"
#include "platform/internal_error.h"
#include "platform/job.h"
#include "platform/window_index.h"
#include "util/settings.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <string>

namespace kova::charts {

using platform::ChartAxis;

namespace {

// Room on both sides of a legend cell's text.
constexpr int kLegendCellPadding = 2 * platform::kCellMarginTwips;
// These names pair by position with the values array in unload, so both orders must stay matched.
constexpr const char* kLayoutFieldNames[] = {"AxisGrid_X",   "AxisGrid_Y",   "LegendGrid_X",
                                             "LegendGrid_Y", "BorderGrid_X", "BorderGrid_Y",
                                             "MSChart1WidthRatio"};

QColor unpack(int32_t c) {
    // Reverses packRgb: red from bits 0-7, green from 8-15 and blue from 16-23; only the low 24
    // bits are used.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

float readSingle(int kind, const char* field, float defaultValue) {
    return util::fncUtilIniGetSingle(kChartClass, chartSettingKey(kind, field), defaultValue);
}

// The main window's commands that a chart window switches, in order: Print, Undo, Redo
// and Copy with their buttons, the arrangements, Minimize All and Restore All, Close
// All (only in the edit and ended job states). Deactivation switches them all off.
void setChartCommands(bool activating) {
    const int16_t job = platform::gJobState;
    // The commands are switched only in job states from edit to ended; any other state is an
    // internal error.
    if (job < platform::JobEdit || job > platform::JobEnded)
        platform::raiseInternalError("frmChart activation: job state " + std::to_string(job));
    const bool on = activating;
    // Print and Copy follow activation, while Undo and Redo are switched off even when the window
    // activates.
    app::setEnabledMirrored(QStringLiteral("mnuFilePrint"), 1, on, QStringLiteral("Print"));
    app::setEnabledMirrored(QStringLiteral("mnuEditUndo"), 0, false, QStringLiteral("Undo"));
    app::setEnabledMirrored(QStringLiteral("mnuEditUndo"), 1, false, QStringLiteral("Redo"));
    app::setEnabledMirrored(QStringLiteral("mnuEditEdit"), 1, on, QStringLiteral("Copy"));
    // Items 0 to 4 of the arrangement menu, five in all.
    for (int16_t i = 0; i <= 4; ++i)
        app::setEnabledMirrored(QStringLiteral("mnuWindowArrange"), i, on);
    app::setEnabledMirrored(QStringLiteral("mnuWindowAll"), 0, on);
    app::setEnabledMirrored(QStringLiteral("mnuWindowAll"), 1, on);
    // Close All comes on only when activating in the edit or ended job state.
    app::setEnabledMirrored(QStringLiteral("mnuWindowAll"), 2,
                            on && (job == platform::JobEdit || job == platform::JobEnded));
}

} // namespace

QString chartSettingKey(int kind, const char* field) {
    // The kind number is prefixed to the field name, so kind 3 and "AxisGrid_X" give the key
    // "3AxisGrid_X".
    return QString::number(kind) + QString::fromLatin1(field);
}

float defaultWidthRatio(int kind) {
    // Only kinds 1 and 14 start with a main chart narrower than the window, at 0.6 and 0.5 of its
    // width; every other kind uses 1.
    if (kind == 1) return 0.6f;
    if (kind == 14) return 0.5f;
    return 1;
}

ChartWindow::ChartWindow() = default;
ChartWindow::~ChartWindow() = default;

void ChartWindow::load() {
    // 1. The kind, before anything reads a setting under it.
    kind_ = platform::gIdx;
    chartKindInfo(kind_); // a kind outside 0 to 16 ends here (internal error 51)

    // 2. The window state; a stored value outside 0 to 2 opens the window normal.
    const int16_t state =
        util::fncUtilIniGetInteger(kChartClass, chartSettingKey(kind_, "WindowState"), 0);
    // For example, a stored 5 or -1 gives 0.
    windowState = state >= 0 && state <= 2 ? state : 0;

    // 3. Opened during a run, or by the run itself, the window cannot be closed by the user.
    closeGreyed = platform::closeGreyedAtLoad();

    // 4. The series styles, before any series is formatted.
    fncChartStyleFill();

    // 5. The layout fields; no drag under way.
    readLayoutFields();

    // 6. The splitter: hidden, out of sight until the first layout.
    splitterShown = false;
    active = true;
    // Placing the splitter at the client's far corner keeps it out of view until a layout moves
    // it.
    layout.splitter.left = clientWidth;
    layout.splitter.top = clientHeight;

    // 7. The legend: empty, two columns, in the main chart's backdrop colour as designed.
    legendBackColor = MSChart1.backdropColor();
    // The bytes are unpacked as in unpack(), so the legend takes the main chart's backdrop colour.
    VSFlexGrid1.setBackColor(QColor(legendBackColor & 0xFF, (legendBackColor >> 8) & 0xFF,
                                    (legendBackColor >> 16) & 0xFF));
    // The legend starts empty with two columns, glyph and name, and no fixed rows or columns.
    VSFlexGrid1.setRows(0);
    VSFlexGrid1.setCols(2);
    VSFlexGrid1.setFixedRows(0);
    VSFlexGrid1.setFixedCols(0);
    legendShown = false;
    legend = {clientWidth, clientHeight, 0, 0};

    // 8. The main chart: emptied, the standard look, at the top left.
    fncChartClear(MSChart1);
    fncChartInit(MSChart1);
    layout.chart1.left = 0;
    layout.chart1.top = 0;

    // 9. and 10. The kind's body and the companion step.
    fncChartKindBody(*this);
    fncChartCompanionStep(*this);
    // loaded_ is set only after the body and companion step, so an unload before this point does
    // nothing.
    loaded_ = true;
    tell();
}

void ChartWindow::readLayoutFields() {
    fields.AxisGrid_X = readSingle(kind_, "AxisGrid_X", 500);
    fields.AxisGrid_Y = readSingle(kind_, "AxisGrid_Y", 500);
    // Each drag record is cleared beside its grid fields, so no drag survives a reload.
    axisDrag = {};
    fields.LegendGrid_X = readSingle(kind_, "LegendGrid_X", 500);
    fields.LegendGrid_Y = readSingle(kind_, "LegendGrid_Y", 500);
    legendDrag = {};
    fields.BorderGrid_X = readSingle(kind_, "BorderGrid_X", 1);
    fields.BorderGrid_Y = readSingle(kind_, "BorderGrid_Y", 1);
    borderDrag = {};
    // A share outside (0, 1] would put a chart outside the window: the kind's default.
    const float ratio = readSingle(kind_, "MSChart1WidthRatio", 1);
    // For kind 14, a stored 0 or 1.5 gives 0.5, while a stored 1 is kept.
    fields.MSChart1WidthRatio = ratio > 0 && ratio <= 1 ? ratio : defaultWidthRatio(kind_);
}

void ChartWindow::unload(int16_t state) {
    // Clearing the flag first turns a second unload into a no-op, including one reached from
    // deactivate or the signal.
    if (!loaded_) return;
    loaded_ = false;
    util::fncUtilIniWrite(kChartClass, chartSettingKey(kind_, "WindowState"),
                          QString::number(state));
    // The main window's chart commands are switched off before the window goes.
    deactivate();
    const float values[] = {fields.AxisGrid_X,   fields.AxisGrid_Y,   fields.LegendGrid_X,
                            fields.LegendGrid_Y, fields.BorderGrid_X, fields.BorderGrid_Y,
                            fields.MSChart1WidthRatio};
    for (size_t i = 0; i < std::size(values); ++i)
        util::fncUtilIniWrite(kChartClass, chartSettingKey(kind_, kLayoutFieldNames[i]),
                              util::formatSingle(values[i]));
    // Listeners hear of the unload only after every setting has been saved.
    emit unloading();
}

// --- Legend ---

void ChartWindow::legendAddRow(const QString& glyph, const QString& name, int32_t color) {
    // The tab splits glyph from name, putting them in columns 0 and 1 of the new last row.
    VSFlexGrid1.addItem(glyph + QLatin1Char('\t') + name);
    const int r = VSFlexGrid1.rows() - 1;
    for (int c = 0; c < 2; ++c)
        VSFlexGrid1.setCellForeColor(r, c, unpack(color));
}

void ChartWindow::legendAddSpacer() {
    legendAddRow(fncChartMarkerChar(MarkerNone), QString(), legendBackColor);
}

void ChartWindow::legendFinish(const QString& optionKey) {
    const int rows = VSFlexGrid1.rows();
    float width = 0;
    for (int c = 0; c < 2; ++c) {
        double text = 0;
        for (int r = 0; r < rows; ++r)
            text = std::max(text, textWidthTwips(VSFlexGrid1.textMatrix(r, c), TextFont::Legend));
        // Each column gets its widest text in the legend font, rounded up, plus padding; widest
        // text of 311.2 twips gives 312 plus padding.
        const int w = static_cast<int>(std::ceil(text)) + kLegendCellPadding;
        VSFlexGrid1.setColWidth(c, w);
        width += static_cast<float>(w);
    }
    legend.width = width;
    // The height assumes every row is as tall as row 0.
    legend.height = rows > 0 ? static_cast<float>(VSFlexGrid1.rowHeight(0) * rows) : 0;
    // The legend shows only when the option reads 1 (the default), so any other stored value hides
    // it.
    legendShown = util::fncUtilIniGetInteger(QStringLiteral("Option"), optionKey, 1) == 1;
    legendPointer = ChartPointer::SizeAll;
}

void ChartWindow::setLegendShown(bool shown) {
    legendShown = shown;
    tell();
}

// --- Layout ---

void ChartWindow::layoutWithRatio() {
    layoutCharts(layout, clientWidth, clientHeight, frameThickness, fields.MSChart1WidthRatio,
                 splitterShown, companionShown);
}

void ChartWindow::goHome() {
    const int rows = VSFlexGrid1.rows();
    if (rows > 0) {
        const auto rowHeight = static_cast<float>(VSFlexGrid1.rowHeight(0));
        // The legend is cut to what fits the client height, and it scrolls when that is less than
        // all its rows.
        legend.height = legendShownHeight(rows, rowHeight, clientHeight);
        legendScrolls = legend.height < static_cast<float>(rows) * rowHeight;
    }
    legend = legendHome(legend, clientWidth, clientHeight);
}

void ChartWindow::resize(float width, float height, float frame) {
    clientWidth = width;
    clientHeight = height;
    frameThickness = frame;
    layoutWithRatio();
    goHome();
    tell();
}

void ChartWindow::splitterDoubleClick() {
    chartKindInfo(kind_);
    // Double-click restores the default ratio only for kinds 1 and 14; other kinds are simply laid
    // out again.
    if (kind_ == 1 || kind_ == 14) fields.MSChart1WidthRatio = defaultWidthRatio(kind_);
    layoutWithRatio();
    tell();
}

void ChartWindow::legendDoubleClick() {
    goHome();
    tell();
}

// --- Legend and splitter drags ---

MouseOutcome ChartWindow::legendMouseDown(int16_t button, int16_t shift, float x, float y) {
    MouseOutcome out;
    if (button == ButtonLeft)
        legendDrag = {true, snapToGrid(x, fields.LegendGrid_X), snapToGrid(y, fields.LegendGrid_Y)};
    else if (button == ButtonRight)
        out.popupMenu = true;
    return out;
}

void ChartWindow::legendMouseMove(int16_t buttons, int16_t shift, float x, float y) {
    if (buttons != ButtonLeft || !legendDrag.active) return;
    const std::optional<TwipRect> moved =
        legendDragStep(legend, snapToGrid(x, fields.LegendGrid_X),
                       snapToGrid(y, fields.LegendGrid_Y), legendDrag.startX, legendDrag.startY,
                       clientWidth, clientHeight);
    // A step of nothing leaves the legend where it is.
    if (!moved) return;
    legend = *moved;
    tell();
}

void ChartWindow::legendMouseUp(int16_t button, int16_t shift, float x, float y) {
    // Releasing any button ends the legend drag.
    legendDrag.active = false;
}

void ChartWindow::splitterMouseDown(int16_t button, int16_t shift, float x, float y) {
    if (button != ButtonLeft) return;
    borderDrag = {true, snapToGrid(x, fields.BorderGrid_X), snapToGrid(y, fields.BorderGrid_Y)};
}

void ChartWindow::splitterMouseMove(int16_t buttons, int16_t shift, float x, float y) {
    if (buttons != ButtonLeft || !borderDrag.active) return;
    const std::optional<float> ratio = splitterDragStep(
        layout, snapToGrid(x, fields.BorderGrid_X), snapToGrid(y, fields.BorderGrid_Y),
        borderDrag.startX, borderDrag.startY, clientWidth, clientHeight, companionShown);
    if (!ratio) return;
    // The ratio is kept in fields, so unload saves it.
    fields.MSChart1WidthRatio = *ratio;
    tell();
}

void ChartWindow::splitterMouseUp(int16_t button, int16_t shift, float x, float y) {
    borderDrag.active = false;
}

// --- Charts ---

MouseOutcome ChartWindow::chartMouseDown(ChartPart part, int16_t button, int16_t shift, float x,
                                         float y) {
    MouseOutcome out;
    if (button == ButtonRight) {
        out.popupMenu = true;
        return out;
    }
    // Only a left press with Shift alone or Ctrl alone can start an axis drag.
    if (button != ButtonLeft || (shift != ShiftKey && shift != CtrlKey)) return out;
    const AxisCommands axes = axisCommands(kind_, part == ChartPart::Companion);
    // A part of this kind with no draggable axis ignores the press.
    if (!axes.x && !axes.y) return out;
    if (axes.x) axisDrag.startX = snapToGrid(x, fields.AxisGrid_X);
    if (axes.y) axisDrag.startY = snapToGrid(y, fields.AxisGrid_Y);
    axisDrag.active = true;
    return out;
}

MouseOutcome ChartWindow::chartMouseMove(ChartPart part, int16_t buttons, int16_t shift, float x,
                                         float y) {
    const bool companion = part == ChartPart::Companion;
    const TwipRect& r = companion ? layout.chart2 : layout.chart1;
    MouseOutcome out;
    // The pointer shape is worked out on every move, with or without a drag.
    out.pointer = chartPointer(kind_, companion, x, y, r.width, r.height);
    if (buttons != ButtonLeft || !axisDrag.active) return out;
    if (shift != ShiftKey && shift != CtrlKey) return out;
    // Shift sets axisDragStep's maximum flag; Ctrl, the only other key let through, leaves it
    // clear.
    const bool maximum = shift == ShiftKey;
    const AxisCommands axes = axisCommands(kind_, companion);
    platform::ChartData& data = chart(part);
    // The X zone is tested first, so a point in both zones drags only X.
    if (axes.x && inXAxisZone(x, y, r.width, r.height)) {
        const float snapped = snapToGrid(x, fields.AxisGrid_X);
        const auto next = axisDragStep(data.axisScale(ChartAxis::X), maximum, false,
                                       snapped - axisDrag.startX, r.width);
        if (!next) return out;
        data.setAxisScale(ChartAxis::X, *next);
        // The start advances only after a step applies, so small moves add up until they produce a
        // new scale.
        axisDrag.startX = snapped;
    } else if (axes.y && inYAxisZone(x, y, r.width, r.height)) {
        const float snapped = snapToGrid(y, fields.AxisGrid_Y);
        const auto next = axisDragStep(data.axisScale(ChartAxis::Y), maximum, true,
                                       snapped - axisDrag.startY, r.height);
        if (!next) return out;
        data.setAxisScale(ChartAxis::Y, *next);
        axisDrag.startY = snapped;
    }
    return out;
}

void ChartWindow::chartMouseUp(ChartPart part, int16_t button, int16_t shift, float x, float y) {
    // Releasing any button ends the axis drag.
    axisDrag.active = false;
}

void ChartWindow::chartDoubleClick() {
    // Double-click opens the Options dialog only when an opener has been registered.
    if (const auto& options = app::openers().options) options(true);
}

// --- Activation ---

void ChartWindow::activate() {
    // Activating switches the main window's commands on before the state is reported.
    setChartCommands(true);
    active = true;
    tell();
}

void ChartWindow::deactivate() {
    setChartCommands(false);
    active = false;
    tell();
}

void ChartWindow::setCaption(const QString& text) {
    caption = text;
    tell();
}

} // namespace kova::charts
