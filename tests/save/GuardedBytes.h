#pragma once
// Bytes that end exactly at an unreadable page, so a reader that runs past them faults
// instead of quietly reading whatever follows.
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <vector>

class GuardedBytes
{
public:
	explicit GuardedBytes(const std::vector<unsigned char> &bytes)
	{
		const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
		span = ((bytes.size() + page - 1) / page + 1) * page;
		void *mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
		if (mapped == MAP_FAILED)
			throw std::runtime_error("mmap failed");
		base = static_cast<unsigned char *>(mapped);
		mprotect(base + span - page, page, PROT_NONE);
		start = base + span - page - bytes.size();
		if (!bytes.empty())
			std::memcpy(start, bytes.data(), bytes.size());
		size = bytes.size();
	}
	~GuardedBytes() { munmap(base, span); }
	GuardedBytes(const GuardedBytes &) = delete;
	GuardedBytes &operator=(const GuardedBytes &) = delete;

	unsigned char *data() const { return start; }
	int length() const { return int(size); }

private:
	unsigned char *base = nullptr;
	unsigned char *start = nullptr;
	std::size_t span = 0;
	std::size_t size = 0;
};
