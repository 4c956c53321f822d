#include "support/HeapInUse.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define THALORIC_HEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define THALORIC_HEAP_ASAN 1
#endif
#endif

#ifdef THALORIC_HEAP_ASAN
// AddressSanitizer's count of the bytes the program holds (its quarantine not included).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace ysmar::test {

std::size_t heapInUse() {
#ifdef THALORIC_HEAP_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace ysmar::test
