// Test support of the result tables: a temporary settings folder (with the log file
// beside it), scripted ports, a memory command surface, empty record arrays, and every
// table window closed again at the end.
#pragma once

#include "frame/command_surface.h"
#include "common/temp_settings.h"
#include "model/records.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "solver/log.h"
#include "tables/table_window.h"

#include <optional>

namespace kova::testing {

class TableTest : public TempSettings {
protected:
    std::optional<platform::ScopedPorts> ports;
    app::MemoryCommandSurface surface;

    void SetUp() override {
        TempSettings::SetUp();
        ports.emplace();
        app::installCommands(&surface);
        platform::gJobState = platform::JobEdit;
        clearRecords();
    }
    void TearDown() override {
        tables::gTableForms.unloadAll();
        solver::closeLogTable(); // a Log opened outside the registry
        platform::gJobState = platform::JobEdit;
        app::installCommands(nullptr);
        clearRecords();
        ports.reset();
        TempSettings::TearDown();
    }

    static void clearRecords() {
        model::gSolid.clear(), model::gSolidCount = 0;
        model::gBar.clear(), model::gBarCount = 0;
        model::gPreTendon.clear(), model::gPreTendonCount = 0;
        model::gPosTendon.clear(), model::gPosTendonCount = 0;
        model::gExternal.clear(), model::gExternalCount = 0;
    }

    static void setFrameKey(const char* key, const char* value) {
        ASSERT_EQ(util::fncUtilIniWrite("frmTable", key, value), 1);
    }
    static QString frameKey(const char* key) {
        return util::fncUtilIniGetString("frmTable", key, "(missing)");
    }
};

} // namespace kova::testing
