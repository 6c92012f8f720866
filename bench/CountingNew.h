#pragma once
// How many heap allocations a benchmark's timed part makes, reported as "allocs/run".
// Include it in the one source file of a benchmark program.
#include <benchmark/benchmark.h>
#include "support/HeapCount.h"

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
