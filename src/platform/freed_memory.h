// Handing memory the program freed back to the system. The allocator keeps freed blocks
// for reuse; after a long run's windows close, most of a heap of hundreds of MiB is free
// but scattered, and stays counted against the process until it is handed back.
#pragma once

namespace kova::platform {

// Returns the allocator's free pages to the system (where the C library can); what is
// still in use stays where it is. Costs a walk of the free lists: call it after a large
// release (windows closed), not per step.
void returnFreedMemory();

} // namespace kova::platform
