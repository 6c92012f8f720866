#pragma once
// Stands in for mmap, mremap and munmap where the shared libraries call them (LuaJIT's
// allocator takes all its memory so), so that a test can hold what they map to a budget:
// past it a mapping fails with ENOMEM, as under an address-space limit. The C library's
// own allocator and the sanitizers' runtimes map through the kernel directly and are
// never held, so they go on working when the interpreter is full. Unarmed, every call
// goes to the kernel as it is. Include it in one source file of the program only.
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

// The bytes that may still be mapped; below zero, no budget is kept.
inline std::atomic<long long> mapBudget{ -1 };

inline void ArmMapBudget(long long bytes)
{
	mapBudget = bytes;
}

namespace mapbudget
{
// Takes size from the budget; false, with nothing taken, when it does not hold that much.
inline bool Take(std::size_t size)
{
	long long left = mapBudget.load();
	while (left >= 0)
	{
		if (left < static_cast<long long>(size))
			return false;
		if (mapBudget.compare_exchange_weak(left, left - static_cast<long long>(size)))
			return true;
	}
	return true;
}

inline void GiveBack(std::size_t size)
{
	long long left = mapBudget.load();
	while (left >= 0 && !mapBudget.compare_exchange_weak(left, left + static_cast<long long>(size)))
	{
	}
}

inline void *Map(void *address, std::size_t length, int protection, int flags, int fd, off_t offset)
{
	if (!Take(length))
	{
		errno = ENOMEM;
		return MAP_FAILED;
	}
	const long result = syscall(SYS_mmap, address, length, protection, flags, fd, offset);
	if (result == -1)
	{
		GiveBack(length);
		return MAP_FAILED;
	}
	return reinterpret_cast<void *>(result);
}
}

extern "C" void *mmap(void *address, std::size_t length, int protection, int flags, int fd, off_t offset) noexcept
{
	return mapbudget::Map(address, length, protection, flags, fd, offset);
}

extern "C" void *mmap64(void *address, std::size_t length, int protection, int flags, int fd, off64_t offset) noexcept
{
	return mapbudget::Map(address, length, protection, flags, fd, offset);
}

extern "C" void *mremap(void *address, std::size_t oldLength, std::size_t newLength, int flags, ...) noexcept
{
	void *target = nullptr;
	if (flags & MREMAP_FIXED)
	{
		va_list rest;
		va_start(rest, flags);
		target = va_arg(rest, void *);
		va_end(rest);
	}
	const std::size_t growth = newLength > oldLength ? newLength - oldLength : 0;
	if (!mapbudget::Take(growth))
	{
		errno = ENOMEM;
		return MAP_FAILED;
	}
	const long result = syscall(SYS_mremap, address, oldLength, newLength, flags, target);
	if (result == -1)
	{
		mapbudget::GiveBack(growth);
		return MAP_FAILED;
	}
	if (newLength < oldLength)
		mapbudget::GiveBack(oldLength - newLength);
	return reinterpret_cast<void *>(result);
}

extern "C" int munmap(void *address, std::size_t length) noexcept
{
	const long result = syscall(SYS_munmap, address, length);
	if (result == 0)
		mapbudget::GiveBack(length);
	return int(result);
}
