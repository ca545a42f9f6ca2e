/*
 * Asks the user how a chart should be printed, in up to two Yes/No/Cancel message boxes, and maps
 * the answers to a PrintSizing. The second question comes only after Yes to the first, and Cancel
 * at either question returns Cancel.
 */
#include "charts/chart_print.h"

#include "platform/internal_error.h"
#include "platform/ports.h"

namespace kova::charts {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

PrintSizing askChartPrintSizing() {
    switch (platform::messageBox(QStringLiteral("Stretch to page ?"), Buttons::YesNoCancel,
                                 Icon::Question, 1)) {
    case Answer::Cancel:
        return PrintSizing::Cancel;
    case Answer::No:
        return PrintSizing::ScreenSize;
    case Answer::Yes:
        break;
    default:
        // An answer outside the three buttons is raised as an internal error instead of being
        // turned into a sizing.
        platform::raiseInternalError("fncChartPrint: answer to the first question");
    }
    switch (platform::messageBox(QStringLiteral("Keep aspect ratio ?"), Buttons::YesNoCancel,
                                 Icon::Question, 0)) {
    case Answer::Cancel:
        return PrintSizing::Cancel;
    case Answer::No:
        return PrintSizing::FillPage;
    case Answer::Yes:
        return PrintSizing::FitPage;
    default:
        platform::raiseInternalError("fncChartPrint: answer to the second question");
    }
}

} // namespace kova::charts
