/*
 * Builds the Options dialog's seven tab pages out of named controls, keeps each named control in a
 * name-to-widget map, and ties the controls to the OptionForm model held in form_. Edits, clicks
 * and arrow clicks go into form_ as calls keyed by the control's name. form_'s changed callback
 * runs sync, which copies the enabled state, text or checked state back with the widget's signals
 * blocked, so the copy is not fed back as an edit. A LeaveGuard decides whether the focused number
 * box may give up the focus before OK, the default buttons, a tab click or Ctrl+Tab go on. An
 * application-wide event filter handles the tab strip's mouse, wheel and key events, Ctrl+Tab, Up
 * and Down in spinner boxes, and select-all on entering a box.
 */
#include "dialogs/gui/frm_option.h"

#include "dialogs/gui/handler.h"
#include "platform/gui/text_box.h"
#include "util/gui/input_controls.h"
#include "util/gui/leave_guard.h"
#include "util/gui/tab_toolbar.h"
#include "util/gui/window_control.h"
#include "util/input_rules.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kova::dialogs::gui {

namespace {

// Fixed pixel width of every box made by numberBox, so the number boxes line up in their frames.
constexpr int kNumberWidth = 64;

// Name of one element of a control array as controlName builds it; for example, the array
// "Check051" with index 1 gives the name that buildCalculationPage later looks up as "Check051_1".
QString nameOf(const char* array, int index) {
    return controlName(QLatin1String(array), index);
}

// The label is created without a parent; the layout it is added to reparents it into the page.
QLabel* label(const QString& text) {
    return new QLabel(text);
}

} // namespace

// Pages are built before they are added to the tab widget, and each builder registers its controls
// in controls_ as it goes, so a lookup by name works only after that control's page has been
// built.
frmOption::frmOption(QWidget* parent) : QDialog(parent) {
    setObjectName(kOptionDialogClass);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Created before any page, because numberBox and buildButtons register boxes and exempt
    // buttons with guard_ while the pages are built.
    guard_ = new util::LeaveGuard(this);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    // The order of this list fixes the tab index: page i becomes tab i with caption
    // kOptionTabs[i], and form_.selectedTab() and selectTab use the same numbering.
    const QList<QWidget*> pages{buildCalculationPage(), buildOutput1Page(), buildOutput2Page(),
                                buildChartPage(),       buildCurvePage(),   buildMessagesPage(),
                                buildMiscPage()};
    for (int i = 0; i < pages.size(); ++i) {
        pages[i]->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        tabs_->addTab(pages[i], kOptionTabs[i]);
    }
    // The strip takes no focus; its clicks, the wheel and Qt's own tab keys go through
    // the dialog's rules (the field left must let go; Ctrl+Tab only).
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    // sync changes the current tab with the tab widget's signals blocked, so this handler sees
    // only tab changes that do not come from the model.
    connect(tabs_, &QTabWidget::currentChanged, this,
            [this](int tab) { guarded([&] { onTabChanged(tab); }); });

    auto* top = new QHBoxLayout(this);
    top->addWidget(tabs_, 1);
    top->addWidget(buildButtons());
    // The size is taken from the layout once every page and the button column exist, so the dialog
    // cannot be resized afterwards.
    setFixedSize(sizeHint());

    // form_ reports a control by name whenever its value or enabled state changes, and sync copies
    // that one control into its widget.
    form_.changed = [this](const QString& name) { sync(name); };
    // A message of OK's checks reads against its box, shown with the focus in it.
    form_.reporting = [this](const QString& name) { showBox(name); };
    // The dialog sees keys before the control that has the focus (Ctrl+Tab, the arrow
    // keys of the spinner boxes), focus changes (select-all) and the tab strip's clicks.
    qApp->installEventFilter(this);

    // Loading: position, caption, then the stored tab and every value.
    util::fncControlDialogRestore(this);
    setWindowTitle(QStringLiteral("Option"));
    // syncAll first puts the model's initial state into every widget. Then form_ loads the stored
    // values and tab, and the field of that tab is asked for the focus, which focusField skips
    // without error if it cannot be given yet.
    guarded([&] {
        syncAll();
        form_.load();
        focusField(optionTabField(form_.selectedTab()));
    });
}

// After form_ switches to its chart mode, the focus goes to the field of whichever tab form_ now
// has selected.
void frmOption::openFromChart() {
    guarded([&] {
        form_.openFromChart();
        focusField(optionTabField(form_.selectedTab()));
    });
}

// exec blocks until done runs. The result comes from form_ rather than from exec, so Esc or the
// close box, which go through Cancel, also return the model's cancel code.
int16_t frmOption::run() {
    exec();
    return form_.resultCode();
}

// ---- Controls

void frmOption::add(const QString& name, QWidget* widget) {
    // sync, showBox and eventFilter find controls by object name. A repeated name replaces the
    // earlier entry in controls_, so the earlier widget can no longer be reached by name.
    widget->setObjectName(name);
    controls_.insert(name, widget);
}

QLineEdit* frmOption::numberBox(const QString& name) {
    auto* box = new platform::OneLineBox;
    add(name, box);
    box->setFixedWidth(kNumberWidth);
    box->setAlignment(Qt::AlignRight);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Only boxes for which optionKeyFilterType yields a type get a key filter on their typing.
    if (const auto type = optionKeyFilterType(name)) util::installKeyFilter(box, *type);
    platform::homeOnLeave(box);
    // A text equal to the model's is not passed on, so form_.setText is called only for a real
    // difference.
    connect(box, &QLineEdit::textChanged, this, [this, name](const QString& text) {
        guarded([&] {
            if (text != form_.text(name)) form_.setText(name, text);
        });
    });
    // The first callback tells the guard whether form_ counts the box as holding a number. The
    // second asks form_ to leave the box and returns form_.leave's flag; that flag stays false if
    // the guarded call does not run its body.
    guard_->addBox(
        box, [this, name] { return form_.holdsNumber(name); },
        [this, name] {
            bool message = false;
            guarded([&] { message = form_.leave(name); });
            return message;
        });
    return box;
}

// Two small arrows beside a box: each click steps the box as its arrow key does.
QWidget* frmOption::spinner(const QString& name, const QString& box) {
    // The holder, not each arrow, is registered under the spinner's name, so sync enables or
    // disables both arrows together.
    auto* holder = new QWidget;
    add(name, holder);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int key : {util::kKeyUp, util::kKeyDown}) {
        auto* arrow = new QToolButton(holder);
        arrow->setObjectName(key == util::kKeyUp ? QStringLiteral("up") : QStringLiteral("down"));
        arrow->setArrowType(key == util::kKeyUp ? Qt::UpArrow : Qt::DownArrow);
        // The arrows never take the focus, so clicking one leaves the focus in the box and asks
        // for no leave check.
        arrow->setFocusPolicy(Qt::NoFocus);
        // Holding an arrow down repeats clicked, and each repeat steps the box once.
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(16, 11);
        column->addWidget(arrow);
        // The box's name, not the spinner's, is passed to form_. This is the same call that Up or
        // Down in the focused box makes in eventFilter.
        connect(arrow, &QToolButton::clicked, this,
                [this, box, key] { guarded([&] { form_.upDownKey(box, key); }); });
    }
    return holder;
}

QWidget* frmOption::checkBox(const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    add(name, box);
    connect(box, &QCheckBox::toggled, this,
            [this, name](bool on) { guarded([&] { form_.setState(name, on ? 1 : 0); }); });
    return box;
}

QWidget* frmOption::radioButton(const QString& name, const QString& caption) {
    auto* button = new QRadioButton(caption);
    add(name, button);
    // A radio button turned off by its group also emits toggled(false). Only the button turned on
    // is reported, so form_ gets one setState(name, 1) per choice.
    connect(button, &QRadioButton::toggled, this, [this, name](bool on) {
        if (on) guarded([&] { form_.setState(name, 1); });
    });
    return button;
}

QWidget* frmOption::pushButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption);
    add(name, button);
    // Without auto-default, a push button that gets the focus does not become the default, so
    // Enter stays with OK, which buildButtons makes the default.
    button->setAutoDefault(false);
    return button;
}

// "All" and "Nothing" of a group of boxes.
QWidget* frmOption::groupButtons(const char* array) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Index 0 is "All" and 1 is "Nothing"; the click passes the array name and that index to
    // form_.groupButton.
    for (int index = 0; index < 2; ++index) {
        QWidget* b = pushButton(nameOf(array, index),
                                index == 0 ? QStringLiteral("All") : QStringLiteral("Nothing"));
        // pushButton always creates a QPushButton, so the cast matches the widget made just above.
        connect(static_cast<QPushButton*>(b), &QPushButton::clicked, this,
                [this, array, index] { guarded([&] { form_.groupButton(array, index); }); });
        layout->addWidget(b);
    }
    layout->addStretch();
    return row;
}

// A frame of one range: "From", "To" and "Step" boxes of the array and the unit.
QWidget* frmOption::rangeFrame(const QString& title, const QString& array, const QString& unit) {
    auto* frame = new QGroupBox(title);
    auto* row = new QHBoxLayout(frame);
    const char* captions[3] = {"From", "To", "Step"};
    // Indexes 0, 1 and 2 of the array are the From, To and Step boxes.
    for (int i = 0; i < 3; ++i) {
        row->addWidget(label(QLatin1String(captions[i])));
        row->addWidget(numberBox(controlName(array, i)));
    }
    row->addWidget(label(unit));
    row->addStretch();
    return frame;
}

// ---- Pages

QWidget* frmOption::buildCalculationPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    auto* ranges = new QVBoxLayout;
    // Builds the three range frames on the arrays Text01, Text02 and Text03.
    for (int r = 1; r <= 3; ++r) {
        const QString array = QStringLiteral("Text0%1").arg(r);
        ranges->addWidget(
            rangeFrame(QStringLiteral("Curvature Range%1").arg(r), array, QStringLiteral("Micro")));
        // The From box is never typed into: drawn with the button face.
        QWidget* from = controls_.value(controlName(array, 0));
        QPalette p = from->palette();
        // Base is set to the Active button colour in all three colour groups, so the From box
        // keeps the button face when inactive or disabled as well.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(group, QPalette::Base, p.color(QPalette::Active, QPalette::Button));
        from->setPalette(p);
    }
    grid->addLayout(ranges, 0, 0);

    auto* convergence = new QGroupBox(QStringLiteral("Convergence"));
    auto* c = new QGridLayout(convergence);
    const char* captions[3] = {"Iteration Max.", "Diff. Width", "Precision"};
    // Row 0 (Iteration Max.) has no "1/10^" prefix, while rows 1 and 2 do. Each row pairs box
    // Text04_i with spinner UpDown04_i, which steps that box.
    for (int i = 0; i < 3; ++i) {
        c->addWidget(label(QLatin1String(captions[i])), i, 0);
        if (i > 0) c->addWidget(label(QStringLiteral("1/10^")), i, 1, Qt::AlignRight);
        const QString box = nameOf("Text04", i);
        auto* field = new QHBoxLayout;
        field->setSpacing(1);
        field->addWidget(numberBox(box));
        field->addWidget(spinner(nameOf("UpDown04", i), box));
        c->addLayout(field, i, 2);
    }
    c->addWidget(checkBox(QStringLiteral("Check04"), QStringLiteral("Continue on Failure")), 3, 0,
                 1, 3);
    grid->addWidget(convergence, 0, 1, Qt::AlignTop);

    auto* methods = new QGroupBox(QStringLiteral("Section Parameter"));
    auto* m = new QGridLayout(methods);
    const char* rows[3] = {"1: Before considers:", "2: After considers:", "3: Skimp considers:"};
    for (int r = 0; r < 3; ++r) {
        m->addWidget(label(QLatin1String(rows[r])), r, 0);
        // Rows use the arrays Check051 to Check053, with Inertia at index 0 and Overlap at index 1
        // of each.
        const QString array = QStringLiteral("Check05%1").arg(r + 1);
        m->addWidget(checkBox(controlName(array, 0), QStringLiteral("Inertia")), r, 1);
        m->addWidget(checkBox(controlName(array, 1), QStringLiteral("Overlap")), r, 2);
    }
    m->setColumnStretch(3, 1);
    // This is row 1's Overlap box, created in the loop above; the lookup would give null if that
    // loop named it differently.
    controls_.value("Check051_1")
        ->setToolTip(QStringLiteral(
            "Consideration of overlap also affects later calculation other than section "
            "parameters"));
    grid->addWidget(methods, 1, 0, 1, 2);
    // The empty third row takes the spare height, so the groups stay at the top of the page.
    grid->setRowStretch(2, 1);
    return page;
}

// The thirteen chart boxes: two single rows, the Stress, Strain and Force rows of
// "Total" and "Loading", five single rows, then "All" and "Nothing".
QWidget* frmOption::buildChartBoxes(const QString& title, const char* boxes, const char* buttons) {
    auto* frame = new QGroupBox(title);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    // Traced through the calls below: indexes 0 and 1 take rows 0 and 1; the Stress, Strain and
    // Force pairs 2-3, 4-5 and 6-7 take rows 2 to 4; indexes 8 to 12 take rows 5 to 9; and
    // All/Nothing takes row 10.
    int row = 0;
    auto single = [&](int i) {
        grid->addWidget(checkBox(nameOf(boxes, i), QLatin1String(kOptionCharts[i].caption)), row++,
                        0, 1, 3);
    };
    single(0);
    single(1);
    const char* pairs[3] = {"Stress", "Strain", "Force"};
    for (int p = 0; p < 3; ++p) {
        grid->addWidget(label(QLatin1String(pairs[p])), row, 0);
        grid->addWidget(checkBox(nameOf(boxes, 2 + 2 * p), QStringLiteral("Total")), row, 1);
        grid->addWidget(checkBox(nameOf(boxes, 3 + 2 * p), QStringLiteral("Loading")), row, 2);
        ++row;
    }
    for (int i = 8; i < 13; ++i)
        single(i);
    grid->addWidget(groupButtons(buttons), row++, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    return frame;
}

QWidget* frmOption::buildOutput1Page() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    // The same builder runs twice, once on the Check11 boxes and once on the Check12 boxes, each
    // with its own All/Nothing pair.
    row->addWidget(buildChartBoxes(QStringLiteral("Chart Show"), "Check11", "Command11"), 0,
                   Qt::AlignTop);
    row->addWidget(buildChartBoxes(QStringLiteral("Chart Minimized"), "Check12", "Command12"), 0,
                   Qt::AlignTop);
    row->addStretch();
    return page;
}

QWidget* frmOption::buildOutput2Page() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    // Each frame holds eight boxes captioned from kOptionTables. Only the frame built with log set
    // gets "Init Log...", placed at row 7, column 1, beside its last box.
    auto tables = [&](const QString& title, const char* boxes, const char* buttons, bool log) {
        auto* frame = new QGroupBox(title);
        auto* grid = new QGridLayout(frame);
        grid->setVerticalSpacing(2);
        for (int i = 0; i < 8; ++i)
            grid->addWidget(checkBox(nameOf(boxes, i), QLatin1String(kOptionTables[i].caption)), i,
                            0);
        if (log) {
            QWidget* init = pushButton(QStringLiteral("Command231"), QStringLiteral("Init Log..."));
            connect(static_cast<QPushButton*>(init), &QPushButton::clicked, this,
                    [this] { guarded([&] { form_.initLog(); }); });
            grid->addWidget(init, 7, 1);
        }
        // All/Nothing goes in row 8 under both columns.
        grid->addWidget(groupButtons(buttons), 8, 0, 1, 2);
        return frame;
    };
    row->addWidget(tables(QStringLiteral("Table Show"), "Check23", "Command23", true), 0,
                   Qt::AlignTop);
    row->addWidget(tables(QStringLiteral("Table Minimized"), "Check26", "Command26", false), 0,
                   Qt::AlignTop);
    const QString solverTip =
        QStringLiteral("One/both of Table - Solver and File - Solver are checked.");
    // Check23_0 exists only once the "Table Show" frame has been built at the start of this page;
    // Check22 below gets the same tip.
    controls_.value("Check23_0")->setToolTip(solverTip);

    auto* right = new QVBoxLayout;
    auto* file = new QGroupBox(QStringLiteral("File"));
    auto* f = new QVBoxLayout(file);
    f->addWidget(checkBox(QStringLiteral("Check22"), QStringLiteral("Solver")));
    controls_.value("Check22")->setToolTip(solverTip);
    right->addWidget(file);
    // Each call adds a Beam/Section frame, on the arrays Check21 and Check24, to the right-hand
    // column.
    auto figures = [&](const QString& title, const char* boxes) {
        auto* frame = new QGroupBox(title);
        auto* v = new QVBoxLayout(frame);
        v->addWidget(checkBox(nameOf(boxes, 0), QStringLiteral("Beam")));
        v->addWidget(checkBox(nameOf(boxes, 1), QStringLiteral("Section")));
        right->addWidget(frame);
    };
    figures(QStringLiteral("Figure Show"), "Check21");
    figures(QStringLiteral("Figure Minimized"), "Check24");
    right->addStretch();
    row->addLayout(right);
    row->addStretch();
    return page;
}

QWidget* frmOption::buildChartPage() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;

    auto* axes = new QGroupBox(QStringLiteral("Axis Scale"));
    auto* grid = new QGridLayout(axes);
    const char* columns[3] = {"Max", "Min", "Div"};
    // Row 0 holds the Max, Min and Div headings over columns 2 to 4. Columns 0 and 1 of the later
    // rows hold the axis name and its Auto box.
    for (int c = 0; c < 3; ++c)
        grid->addWidget(label(QLatin1String(columns[c])), 0, 2 + c, Qt::AlignCenter);
    // Axis 0 (X) takes row 1 and axis 1 (Y) takes row 2. Max, Min and Div are Text31_n, Text32_n
    // and Text33_n for axis n, and only Div has a spinner (UpDown33_n).
    for (int axis = 0; axis < 2; ++axis) {
        const int r = axis + 1;
        grid->addWidget(label(axis == 0 ? QStringLiteral("X Axis") : QStringLiteral("Y Axis")), r,
                        0);
        grid->addWidget(checkBox(nameOf("Check311", axis), QStringLiteral("Auto")), r, 1);
        grid->addWidget(numberBox(nameOf("Text31", axis)), r, 2);
        grid->addWidget(numberBox(nameOf("Text32", axis)), r, 3);
        auto* div = new QHBoxLayout;
        div->setSpacing(1);
        div->addWidget(numberBox(nameOf("Text33", axis)));
        div->addWidget(spinner(nameOf("UpDown33", axis), nameOf("Text33", axis)));
        grid->addLayout(div, r, 4);
    }
    grid->addWidget(checkBox(QStringLiteral("Check312"), QStringLiteral("Uniform Axis")), 3, 0, 1,
                    5);
    left->addWidget(axes);

    auto* sizes = new QGroupBox(QStringLiteral("Size"));
    auto* s = new QGridLayout(sizes);
    const char* captions[3] = {"Title", "Label", "Point"};
    const char* units[3] = {"pt", "pt", "x TextWidth"};
    for (int i = 0; i < 3; ++i) {
        s->addWidget(label(QLatin1String(captions[i])), i, 0);
        s->addWidget(numberBox(nameOf("Text34", i)), i, 1);
        s->addWidget(label(QLatin1String(units[i])), i, 2);
    }
    s->setColumnStretch(3, 1);
    left->addWidget(sizes);
    left->addStretch();
    row->addLayout(left);
    row->addWidget(buildChartBoxes(QStringLiteral("Legend"), "Check33", "Command33"), 0,
                   Qt::AlignTop);
    row->addStretch();
    return page;
}

QWidget* frmOption::buildCurvePage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    const char* titles[4] = {"Strain for Solid (Compression +)", "Strain for Bar (Tension +)",
                             "Strain for PreTendon (Tension +)",
                             "Strain for PosTendon (Tension +)"};
    // The four frames use the arrays Text41 to Text44, each with From/To/Step boxes in Percent.
    for (int k = 0; k < 4; ++k)
        column->addWidget(rangeFrame(QLatin1String(titles[k]), QStringLiteral("Text4%1").arg(k + 1),
                                     QStringLiteral("Percent")));
    column->addStretch();
    return page;
}

QWidget* frmOption::buildMessagesPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Messages"));
    auto* grid = new QGridLayout(frame);
    // Each of the six rows has box Check51_i, path box Text51_i, play button Command511_i and
    // browse button Command512_i.
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(checkBox(nameOf("Check51", i), QLatin1String(kOptionMessages[i].caption)),
                        i, 0);
        // The path box is not a numberBox, so it gets no key filter, no leave check and no fixed
        // width. It is still registered with add so that sync reaches it.
        auto* path = new platform::OneLineBox;
        add(nameOf("Text51", i), path);
        path->setMinimumWidth(240);
        path->setAttribute(Qt::WA_InputMethodEnabled, false);
        platform::homeOnLeave(path);
        const QString name = nameOf("Text51", i);
        // The same echo check as in numberBox: only a text that differs from the model's goes to
        // form_.
        connect(path, &QLineEdit::textChanged, this, [this, name](const QString& text) {
            guarded([&] {
                if (text != form_.text(name)) form_.setText(name, text);
            });
        });
        grid->addWidget(path, i, 1);
        QWidget* play = pushButton(nameOf("Command511", i), QString(QChar(0x266A)));
        QWidget* browse = pushButton(nameOf("Command512", i), QStringLiteral("..."));
        for (QWidget* b : {play, browse})
            b->setFixedWidth(28);
        connect(static_cast<QPushButton*>(play), &QPushButton::clicked, this,
                [this, i] { guarded([&] { form_.playSound(i); }); });
        connect(static_cast<QPushButton*>(browse), &QPushButton::clicked, this,
                [this, i] { guarded([&] { form_.browseSound(i); }); });
        grid->addWidget(play, i, 2);
        grid->addWidget(browse, i, 3);
    }
    // Row 6, under all four columns, holds the All/Nothing pair for the Check51 boxes.
    grid->addWidget(groupButtons("Command51"), 6, 0, 1, 4);
    const QString pauseTip = QStringLiteral("requires Table - Solver, Output, Watch.");
    controls_.value("Check51_4")->setToolTip(pauseTip);
    controls_.value("Check51_5")->setToolTip(pauseTip);
    column->addWidget(frame);
    column->addStretch();
    return page;
}

QWidget* frmOption::buildMiscPage() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    auto* state = new QGroupBox(QStringLiteral("Window State"));
    auto* s = new QVBoxLayout(state);
    const char* states[3] = {"Minimize at Start", "Restore at Pause", "Focus at Pause"};
    for (int i = 0; i < 3; ++i)
        s->addWidget(checkBox(nameOf("Check61", i), QLatin1String(states[i])));
    row->addWidget(state, 0, Qt::AlignTop);
    auto* arrange = new QGroupBox(QStringLiteral("Window Arrange"));
    auto* a = new QVBoxLayout(arrange);
    // The group is parented to the frame and keeps the four buttons exclusive, with ids 0 to 3
    // matching their index.
    auto* group = new QButtonGroup(arrange);
    const char* arrangements[4] = {"Cascade", "Tile Horizontal", "Tile Vertical", "Do Nothing"};
    for (int i = 0; i < 4; ++i) {
        auto* button = static_cast<QRadioButton*>(
            radioButton(nameOf("Option62", i), QLatin1String(arrangements[i])));
        group->addButton(button, i);
        a->addWidget(button);
    }
    row->addWidget(arrange, 0, Qt::AlignTop);
    row->addStretch();
    return page;
}

QWidget* frmOption::buildButtons() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // These indexes are the ones pressButton receives: 0 OK, 1 Cancel, 2 Default..., 3 Default
    // All..., 4 Help.
    const char* captions[5] = {"OK", "Cancel", "Default...", "Default All...", "Help"};
    for (int i = 0; i < 5; ++i) {
        auto* b = static_cast<QPushButton*>(
            pushButton(nameOf("Command1", i), QLatin1String(captions[i])));
        // A click leaves the focus where it is: OK and the default buttons then ask the
        // focused box to let go, as Enter on OK does.
        b->setFocusPolicy(Qt::TabFocus);
        b->setMinimumWidth(96);
        // Enter anywhere in the dialog presses OK.
        if (i == 0) b->setDefault(true);
        // Cancel and Help are registered as exempt with the guard. OK and the two default buttons
        // are not; pressButton makes them ask the focused box to let go.
        if (i == 1 || i == 4) guard_->addExempt(b);
        connect(b, &QPushButton::clicked, this, [this, i] { pressButton(i); });
        // Extra space before Default... and before Help splits the column into OK/Cancel, the two
        // default buttons, and Help.
        if (i == 2 || i == 4) layout->addSpacing(12);
        layout->addWidget(b);
    }
    layout->addStretch();
    return column;
}

// ---- Model to window

void frmOption::sync(const QString& name) {
    // TabStrip1 is never added to controls_, so it is handled here first: only the tab bar is
    // enabled or disabled, and the current tab is moved with signals blocked so onTabChanged does
    // not run again.
    if (name == QLatin1String("TabStrip1")) {
        tabs_->tabBar()->setEnabled(form_.isEnabled(name));
        if (tabs_->currentIndex() != form_.selectedTab()) {
            const QSignalBlocker quiet(tabs_);
            tabs_->setCurrentIndex(form_.selectedTab());
        }
        return;
    }
    QWidget* w = controls_.value(name);
    // A name the model reports that has no widget is ignored.
    if (!w) return;
    w->setEnabled(form_.isEnabled(name));
    // Line edits get their text and checkable buttons get their checked state. Push buttons and
    // spinner holders get only their enabled state.
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        if (box->text() != form_.text(name)) {
            const QSignalBlocker quiet(box);
            platform::setBoxText(box, form_.text(name));
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
        // Any state other than 1 shows as unchecked.
        const bool on = form_.state(name) == 1;
        if (button->isChecked() != on) {
            const QSignalBlocker quiet(button);
            button->setChecked(on);
        }
    }
}

void frmOption::syncAll() {
    // Only names form_.hasControl accepts are synced, and the tab strip comes last.
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it)
        if (form_.hasControl(it.key())) sync(it.key());
    sync(QStringLiteral("TabStrip1"));
}

// The page's field takes the focus when it can; a field that cannot (disabled, or the
// dialog not shown yet) is no error.
void frmOption::focusField(const QString& field) {
    if (QWidget* w = controls_.value(field); w && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// The box's page, with the focus in the box.
void frmOption::showBox(const QString& name) {
    QWidget* box = controls_.value(name);
    if (!box) return;
    // Making the box's page current emits currentChanged, so onTabChanged focuses that page's
    // field first. The setFocus below then moves the focus to the box itself.
    for (int tab = 0; tab < tabs_->count(); ++tab)
        if (tabs_->widget(tab)->isAncestorOf(box)) tabs_->setCurrentIndex(tab);
    box->setFocus(Qt::OtherFocusReason);
}

void frmOption::onTabChanged(int tab) {
    // form_.selectTab records the tab and returns the name of the field to focus there.
    focusField(form_.selectTab(tab));
}

// ---- Buttons

void frmOption::pressButton(int index) {
    // If the focused box refuses to let go, or OK finds a box that refuses, nothing else happens.
    // The dialog closes only when form_.press returns true.
    guarded([&] {
        // OK and the default buttons act as a focus move: the focused box must let go.
        if (index == 0 || index == 2 || index == 3) {
            if (!guard_->leaveFocused()) return;
        }
        // OK holds every other box to what leaving it would check, however its text came
        // (a paste, a drop onto a box without the focus); one that refuses takes the focus.
        if (index == 0) {
            const QString box = form_.checkBoxes();
            if (!box.isEmpty()) {
                showBox(box);
                return;
            }
        }
        if (form_.press(index)) {
            // Set before done, so the reject that may follow closes directly instead of going
            // through Cancel again.
            closing_ = true;
            done(form_.resultCode() == 0 ? Accepted : Rejected);
        }
    });
}

void frmOption::reject() {
    // Once closing, reject only closes. Otherwise Esc or the close box run Cancel through form_,
    // which may refuse and keep the dialog open.
    if (closing_) {
        QDialog::reject();
        return;
    }
    pressButton(1);
}

void frmOption::done(int r) {
    // Set here as well, so a reject arriving after a direct call to done closes without pressing
    // Cancel.
    closing_ = true;
    util::fncControlDialogSave(this); // unload: the position
    QDialog::done(r);
}

// ---- Keys, focus and the tab strip

bool frmOption::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Objects that are not widgets, and widgets of other windows, go straight to the base filter.
    if (!widget || widget->window() != this) return QDialog::eventFilter(watched, event);

    // A press or double click on the tab bar is swallowed when the focused box refuses to let go,
    // so the tab does not change. Wheel and key presses on the bar are always swallowed.
    if (watched == tabs_->tabBar()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // A tab change moves the focus: the field left must let go first.
            bool refused = false;
            guarded([&] { refused = !guard_->leaveFocused(); });
            if (refused) return true;
            break;
        }
        case QEvent::Wheel:
        case QEvent::KeyPress:
            return true;
        default:
            break;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (watched == tabs_ && event->type() == QEvent::KeyPress) {
        // Qt's own tab keys (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgUp/PgDn) select nothing.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
             key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown))
            return true;
        return QDialog::eventFilter(watched, event);
    }

    // Only key presses delivered to the focused widget itself are handled, not copies passed on to
    // its parents.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Tab: the next tab, the first after the last. The key goes on to the control.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier &&
            tabs_->tabBar()->isEnabled()) {
            guarded([&] {
                if (guard_->leaveFocused())
                    util::fncTabKeyDown(tabs_->tabBar(), key->key(), key->modifiers());
            });
            return false;
        }
        // Up and Down step a box that has a spinner.
        const QString name = widget->objectName();
        // optionSpinnerLimits picks out boxes that have a spinner. For example, Up in Text04_1
        // calls form_.upDownKey("Text04_1", kKeyUp), as a click on its up arrow does. The key is
        // then swallowed.
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && optionSpinnerLimits(name)) {
            guarded([&] {
                form_.upDownKey(name, key->key() == Qt::Key_Up ? util::kKeyUp : util::kKeyDown);
            });
            return true;
        }
    }
    // Select-all applies only to registered line edits, and only when platform::focusEntersBox
    // accepts the focus event.
    if (event->type() == QEvent::FocusIn) {
        auto* focus = static_cast<QFocusEvent*>(event);
        if (auto* box = qobject_cast<QLineEdit*>(watched);
            box && controls_.contains(box->objectName()) && platform::focusEntersBox(box, focus)) {
            // Select the whole text; after a click, once the click has placed the caret.
            if (focus->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, box, [box] { util::fncControlSelectAll(box); });
            else
                util::fncControlSelectAll(box);
        }
    }
    // Every other event goes on to the base filter unchanged.
    return QDialog::eventFilter(watched, event);
}

} // namespace kova::dialogs::gui
