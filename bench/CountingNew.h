#pragma once
// Replaces the global allocation functions with counting ones, so a benchmark can report
// how many heap allocations its timed part makes. Include it in the one source file of a
// benchmark program.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <benchmark/benchmark.h>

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

// Adds up the allocations between Start and Stop over a benchmark's runs and reports
// them per run as "allocs/run".
class AllocationCounter
{
public:
	explicit AllocationCounter(benchmark::State &state) : state(state)
	{
	}
	AllocationCounter(const AllocationCounter &) = delete;
	AllocationCounter &operator=(const AllocationCounter &) = delete;

	void Start()
	{
		start = heapAllocations.load();
	}

	void Stop()
	{
		total += heapAllocations.load() - start;
	}

	~AllocationCounter()
	{
		const double runs = state.iterations() ? double(state.iterations()) : 1.0;
		state.counters["allocs/run"] = double(total) / runs;
	}

private:
	benchmark::State &state;
	long long start = 0;
	long long total = 0;
};
