// Qt's widget and gui libraries are built without cleanups for exceptions, so an error
// thrown by a handler and caught only by the application's last net (above Qt's event
// delivery) leaves Qt's own copies of the event behind. The net trades those few bytes
// for a program that goes on; a test that throws through Qt on purpose marks that scope
// so the leak checker of a sanitizer build does not count Qt's copies against us.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVA_TESTS_LEAK_CHECKER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KOVA_TESTS_LEAK_CHECKER 1
#endif

#ifdef KOVA_TESTS_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace kova::testing {

#ifdef KOVA_TESTS_LEAK_CHECKER
using UnwoundThroughQt = __lsan::ScopedDisabler;
#else
struct UnwoundThroughQt {
    UnwoundThroughQt() {} // user-provided: an unused scope object draws no warning
};
#endif

} // namespace kova::testing
