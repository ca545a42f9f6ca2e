// How long a test waits for a condition: QTest::qWaitFor pumps events until the condition
// holds, and this bound only stops a test whose condition never comes. A busy machine
// running a sanitizer build may take seconds where a desktop takes milliseconds.
#pragma once

namespace kova::testing {

inline constexpr int kWaitMs = 30000;

} // namespace kova::testing
