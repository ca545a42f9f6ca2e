// The chart window "frmChart" without its widgets: everything the window decides. One
// model per chart kind lives in the registry (charts/chart_registry.h); the widget shows
// it and forwards its events here, and producers write into its two charts whether a
// widget shows them or not.
//
// A window holds the main chart MSChart1, the companion chart MSChart2 right of the
// splitter (kinds 1 and 14), the splitter bar, and the legend: a two-column grid (glyph,
// series name, in the series' colour) floating over the charts. Positions and sizes are
// twips of the client area, in single precision; the widget converts them to pixels and
// never reads them back.
//
// The layout fields are written to [frmChart] under the tag followed by the field's name
// when the window closes and read when it loads. Simple fields for the Options dialog:
// `legendShown` (the legend's visibility) and the two charts' axis scales and looks (in
// their ChartData).
#pragma once

#include "charts/chart_geometry.h"
#include "platform/chartdata.h"
#include "platform/flexgrid.h"

#include <QObject>
#include <QString>
#include <cstdint>

namespace kova::charts {

inline constexpr int kChartKindCount = 17; // 0 "Figure - Beam" to 16 the two-column chart
inline constexpr int kChartSlots = 18;     // slot 17 is never used

inline const QString kChartClass = QStringLiteral("frmChart");
// The object names of the window's controls, as the commands ask for the focused one.
inline const QString kMainChartName = QStringLiteral("MSChart1");
inline const QString kCompanionName = QStringLiteral("MSChart2");
inline const QString kLegendName = QStringLiteral("VSFlexGrid1");
inline const QString kSplitterName = QStringLiteral("Label1");

inline const QString kFigureToolTip = QStringLiteral("Right click to pop-up / Double click to option");
inline const QString kChartToolTip = QStringLiteral(
    "Right click to pop-up / Shift-Left, Ctrl-Left drag to scale axis / Double click to option");
inline const QString kMoveToolTip = QStringLiteral("Left drag to move / Double click to return");

// The layout fields kept in the settings.
struct ChartLayoutFields {
    float AxisGrid_X = 500;
    float AxisGrid_Y = 500;
    float LegendGrid_X = 500;
    float LegendGrid_Y = 500;
    float BorderGrid_X = 1;
    float BorderGrid_Y = 1;
    float MSChart1WidthRatio = 1;
};

// One drag: whether it is under way and the snapped pointer position it measures from.
struct DragState {
    bool active = false;
    float startX = 0;
    float startY = 0;
};

enum class ChartPart { Main, Companion };

// What a mouse event on a chart or the legend asks of the widget.
struct MouseOutcome {
    ChartPointer pointer = ChartPointer::Untouched;
    bool popupMenu = false; // the Edit menu at the pointer
};

// The settings key of a layout field for a kind: "2AxisGrid_X", "14MSChart1WidthRatio".
QString chartSettingKey(int kind, const char* field);
// The kind's default share of the width for the main chart: 0.6 for kind 1, 0.5 for
// kind 14, 1 for every other kind.
float defaultWidthRatio(int kind);

class ChartWindow : public QObject {
    Q_OBJECT
public:
    ChartWindow();
    ~ChartWindow() override;

    // Builds the window for the kind in gIdx, in this order: the tag; the stored window
    // state (outside 0 to 2: normal); Close greyed in job state 1; the series styles; the
    // seven layout fields; splitter and legend set up hidden and out of sight; MSChart1
    // cleared and given the standard look; the kind's body; the companion step.
    void load();
    bool isLoaded() const { return loaded_; }
    // Closes the window: writes its window state, deactivates, writes the seven layout
    // fields for its kind in order, and tells the widget. The model is dead afterwards.
    void unload(int16_t windowState);

    int kind() const { return kind_; }
    QString tag() const { return QString::number(kind_); }

    platform::ChartData& chart(ChartPart part) { return part == ChartPart::Main ? MSChart1 : MSChart2; }

    // --- The legend routine of the kind bodies ---
    // Appends a row: glyph TAB name, both cells in the colour (packed RGB).
    void legendAddRow(const QString& glyph, const QString& name, int32_t color);
    // A row of the full-width blank glyph, no name, in the legend's background colour.
    void legendAddSpacer();
    // After the last row: both columns fitted to their texts, the legend as wide as the
    // two columns and as high as row 0 times the rows; shown exactly when the [Option] key
    // reads 1; the four-way move pointer.
    void legendFinish(const QString& optionKey);
    // Shows or hides the legend (the Options dialog).
    void setLegendShown(bool shown);

    // --- Layout ---
    // A resize: the layout with the current ratio, then the legend home, the legend as
    // tall as the rows the client area has room for (legendScrolls when that is not all
    // of them). Lengths in twips; `frame` is the thickness of one side of the window
    // frame.
    void resize(float clientWidth, float clientHeight, float frame);
    // The splitter's double click: kind 1 back to 0.6 and kind 14 to 0.5, then the layout.
    void splitterDoubleClick();
    // The legend's double click: back home.
    void legendDoubleClick();

    // --- Mouse (button and shift masks of chart_geometry.h; x, y in twips from the
    // control's top-left corner) ---
    MouseOutcome legendMouseDown(int16_t button, int16_t shift, float x, float y);
    void legendMouseMove(int16_t buttons, int16_t shift, float x, float y);
    void legendMouseUp(int16_t button, int16_t shift, float x, float y);
    void splitterMouseDown(int16_t button, int16_t shift, float x, float y);
    void splitterMouseMove(int16_t buttons, int16_t shift, float x, float y);
    void splitterMouseUp(int16_t button, int16_t shift, float x, float y);
    MouseOutcome chartMouseDown(ChartPart part, int16_t button, int16_t shift, float x, float y);
    MouseOutcome chartMouseMove(ChartPart part, int16_t buttons, int16_t shift, float x, float y);
    void chartMouseUp(ChartPart part, int16_t button, int16_t shift, float x, float y);
    // A double click on either chart: the Options dialog on its chart page (modal).
    void chartDoubleClick();

    // A new caption, shown by the widget at once.
    void setCaption(const QString& text);

    // --- Activation: the main window's commands, then the splitter's colour ---
    void activate();
    void deactivate();

    // The window's state, public to the kind bodies, producers and the widget.
    QString caption;
    platform::ChartData MSChart1;
    platform::ChartData MSChart2;
    platform::FlexGrid VSFlexGrid1; // the legend
    bool legendShown = false;
    bool companionShown = false; // MSChart2
    bool splitterShown = false;  // Label1
    QString chart1ToolTip;
    QString chart2ToolTip;
    ChartPointer legendPointer = ChartPointer::Default;
    bool legendScrolls = false; // the legend shows fewer rows than it has
    int32_t legendBackColor = 0xFFFFFF;
    int16_t windowState = 0; // as stored, applied when the window is shown
    bool closeGreyed = false;
    bool active = false; // the splitter shows the active title bar's colour

    ChartLayoutFields fields;
    DragState axisDrag;
    DragState legendDrag;
    DragState borderDrag;

    float clientWidth = 0;
    float clientHeight = 0;
    float frameThickness = 0;
    ChartLayout layout;
    TwipRect legend;

signals:
    // Visibility, place, size or look of a control changed: the widget applies them.
    void layoutChanged();
    // The window is closing; the model goes away after this.
    void unloading();

private:
    void readLayoutFields();
    void layoutWithRatio();
    void goHome();
    void tell() { emit layoutChanged(); }

    int kind_ = 0;
    bool loaded_ = false;
};

} // namespace kova::charts
