#pragma once
// The bytes the program's heap holds now (malloc and new), for tests that check that
// something gives its memory back. Under AddressSanitizer, its allocator's own count.
#include <cstddef>
#ifdef __SANITIZE_ADDRESS__
// The sanitizer's runtime has it; g++ ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

inline long long HeapBytesInUse()
{
#ifdef __SANITIZE_ADDRESS__
	return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
	const struct mallinfo2 info = mallinfo2();
	return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}
