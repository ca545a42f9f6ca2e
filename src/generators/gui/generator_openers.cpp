/*
 * Opens the generator dialog for a kind and registers that opener in the application's opener
 * table; each call builds, runs and destroys a new modal dialog.
 */
#include "generators/gui/generator_openers.h"

#include "frame/gui/child_host.h"
#include "frame/openers.h"
#include "generators/gui/frm_add_point.h"
#include "generators/gui/frm_add_rect.h"
#include "model/members.h"
#include "platform/internal_error.h"
#include "platform/window_index.h"

#include <memory>

namespace kova::generators::gui {

int showGenerator(int kind) {
    // Kinds outside Solid..External stop with an internal error before any dialog is built.
    if (kind < model::KindSolid || kind > model::KindExternal)
        platform::raiseInternalError("generator of kind " + std::to_string(kind));
    platform::gIdx = static_cast<int16_t>(kind);
    QWidget* parent = app::gui::hostWidget();
    // A fresh dialog each time: every opening starts from the settings.
    std::unique_ptr<GeneratorDialog> dialog;
    // Solid gets the rectangle dialog; every other accepted kind goes to the point dialog along
    // with its kind.
    if (kind == model::KindSolid)
        dialog = std::make_unique<frmAddRect>(model::workGrid(), parent);
    else
        dialog = std::make_unique<frmAddPoint>(kind, model::workGrid(), parent);
    return dialog->run();
}

void installGeneratorOpeners() {
    app::openers().generator = showGenerator;
}

} // namespace kova::generators::gui
