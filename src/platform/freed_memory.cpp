#include "platform/freed_memory.h"

// The C library's own header first: it is what says whether this is the GNU C library,
// whose allocator keeps freed pages until asked to hand them back.
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace kova::platform {

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace kova::platform
