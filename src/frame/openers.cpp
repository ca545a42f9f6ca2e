/*
 * One static set of openers, created on first call and shared by every caller.
 */
#include "frame/openers.h"

namespace kova::app {

Openers& openers() {
    static Openers o;
    return o;
}

} // namespace kova::app
