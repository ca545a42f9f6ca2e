// Frame layer (src/frame): the main window as the windows below it see it, so that every
// include points down; src/app installs the real ports at start-up.
//
// The input document's state as the main window and the calculation job name it. The
// state itself lives in util/document.h, below the model and the solver that read it.
#pragma once

#include "util/document.h"

namespace kova::app {

using util::gBatch;
using util::gFilePath;
using util::gMediaPath;
using util::gSaved;
using util::gTempDir;

} // namespace kova::app
