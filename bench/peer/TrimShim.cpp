// For measuring only, loaded with LD_PRELOAD into a server: after every free of a block of 256 KB or
// more, malloc_trim(0) gives the allocator's free memory back to the system, as a server could after
// a large answer.
#include <malloc.h>

#include <cstddef>

extern "C" void __libc_free(void*);

extern "C" void free(void* p) noexcept
{
    if (!p) return;
    const std::size_t n = malloc_usable_size(p);
    __libc_free(p);
    if (n >= (std::size_t{256} << 10)) malloc_trim(0);
}
