// The chart window "frmChart" on the screen: a thin view over a chart-window model of
// the registry (charts/chart_window.h). It shows the main chart, the companion chart
// and the splitter bar where the model places them, and the legend floating over them;
// it forwards resizes, mouse events, activation and its closing to the model and
// applies what the model decides (places, visibility, pointers, tool tips, colours).
#pragma once

#include "frame/gui/child_form.h"
#include "charts/chart_window.h"

#include <QImage>
#include <QPointer>

class QLabel;
class QMouseEvent;

namespace kova::charts::gui {

class ChartView;

class FrmChart final : public app::gui::ChildForm {
    Q_OBJECT
public:
    explicit FrmChart(ChartWindow& model, QWidget* parent = nullptr);
    ~FrmChart() override;

    // The model shown; null once it has closed.
    ChartWindow* model() const { return model_; }
    int kind() const { return kind_; }

    ChartView* mainChart() const { return chart1_; }
    ChartView* companionChart() const { return chart2_; }
    QWidget* legendView() const { return legend_; }
    QLabel* splitter() const { return splitter_; }

    // "MSChart1", "MSChart2" or "VSFlexGrid1": the control with the focus in the window;
    // the main chart when the focus is on the window itself, on the splitter or nowhere
    // in it, so that Copy, Print and the chart options always find a target.
    QString focusedControl() const override;
    // The chart named "MSChart1" or "MSChart2"; null for any other name.
    ChartView* chartNamed(const QString& control) const;
    // The picture of a control, as Edit > Copy puts it on the clipboard: a chart's, or
    // the legend as shown.
    QImage picture(const QString& control);

    void activated() override;
    void deactivated() override;
    // The size a new chart window opens with in the main window's client area (its
    // controls are placed by the model, so the window has no layout to ask).
    QSize sizeHint() const override { return {640, 440}; }

    // Twips for pixels of this window and back, at its logical resolution.
    float toTwips(double pixels) const;
    int toPixels(float twips) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Ctrl+Insert copies like Edit > Copy, as it does in the grids.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Control { Main, Companion, Legend, Splitter };

    void applyLayout();
    void reportSize();
    void onUnloading();
    bool mouse(Control control, QWidget* widget, QMouseEvent* event);
    void popupEditMenu(const QPoint& globalPos);
    void setPointer(QWidget* widget, ChartPointer pointer);
    // Runs a handler inside the command boundary; a failure ends every drag.
    void handle(const char* where, const std::function<void()>& body);

    QPointer<ChartWindow> model_;
    int kind_ = 0;
    ChartView* chart1_ = nullptr;
    ChartView* chart2_ = nullptr;
    QLabel* splitter_ = nullptr;
    QWidget* legend_ = nullptr;
    bool closing_ = false;
};

// The open chart window of a kind; null when none shows it.
FrmChart* chartWindowWidget(int kind);

} // namespace kova::charts::gui
