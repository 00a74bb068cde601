#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

// Passes an advice (MADV_...) on the whole pages inside [start, start + bytes)
// to the system. Advice is a hint: a refusal is not an error, and systems
// without madvise ignore it.
inline void adviseMemoryPages(void* start, size_t bytes, int advice)
{
#if defined(__linux__)
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto first = (uintptr_t(start) + page - 1) & ~(page - 1);
    const auto end = (uintptr_t(start) + bytes) & ~(page - 1);
    if (end > first)
        (void)madvise(reinterpret_cast<void*>(first), end - first, advice);
#else
    (void)start;
    (void)bytes;
    (void)advice;
#endif
}
