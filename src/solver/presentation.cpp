#include "solver/presentation.h"

namespace kova::solver {

namespace {
PresentationPort silent;
PresentationPort* installed = &silent;
} // namespace

PresentationPort& presentation() {
    return *installed;
}
void installPresentation(PresentationPort* port) {
    installed = port ? port : &silent;
}

} // namespace kova::solver
