#pragma once
// Replaces the global allocation functions with counting ones, so a program can tell how
// many heap allocations a stretch of its work makes. Include it in one source file of the
// program only.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

inline std::atomic<long long> heapAllocations{ 0 };

// Out of line: inlined, the compiler would pair the malloc and free with the new and
// delete expressions and warn.
[[gnu::noinline]] void *operator new(std::size_t size)
{
	heapAllocations.fetch_add(1, std::memory_order_relaxed);
	if (void *block = std::malloc(size ? size : 1))
		return block;
	throw std::bad_alloc();
}

[[gnu::noinline]] void *operator new[](std::size_t size)
{
	return operator new(size);
}

[[gnu::noinline]] void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
	heapAllocations.fetch_add(1, std::memory_order_relaxed);
	return std::malloc(size ? size : 1);
}

[[gnu::noinline]] void *operator new[](std::size_t size, const std::nothrow_t &tag) noexcept
{
	return operator new(size, tag);
}

[[gnu::noinline]] void operator delete(void *block) noexcept
{
	std::free(block);
}

[[gnu::noinline]] void operator delete[](void *block) noexcept
{
	std::free(block);
}

[[gnu::noinline]] void operator delete(void *block, std::size_t) noexcept
{
	std::free(block);
}

[[gnu::noinline]] void operator delete[](void *block, std::size_t) noexcept
{
	std::free(block);
}
