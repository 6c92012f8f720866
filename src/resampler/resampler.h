/*
 * Declares the interface and state of a streaming image resampler. Each axis has contributor lists
 * that pair a weight with a source index, and one block of memory holds the scan rows together
 * with their row numbers. The list builders are static, so lists can be made without an instance
 * and passed to the constructor.
 */
#pragma once
// Separable one-channel image resampler: source rows go in one at a time, output
// rows come out as soon as every source row they need has arrived.
#include <cstdint>

typedef float Resample_Real;

class Resampler
{
public:
	typedef Resample_Real Sample;

	struct ContribEntry
	{
		Resample_Real weight;
		// Limits a source position to 0 to 65,535, so the index is narrower than the count of the
		// list that holds it.
		std::uint16_t index;
	};

	struct Contrib_List
	{
		// 32 bits: a strong shrink gathers far more than 65,535 contributors per output.
		std::uint32_t count;
		ContribEntry *entries;
	};

	enum Boundary_Op
	{
		BoundaryWrap = 0,
		BoundaryReflect = 1,
		BoundaryClamp = 2,
	};

	enum ResamplerStatus
	{
		StateOk = 0,
		StateOutOfMemory = 1,
		StateBadFilterName = 2,
		StateScanBufferFull = 3,
	};

	static constexpr int MAX_SCAN_BUF_SIZE = 16384;

	typedef Resample_Real (*Kernel)(Resample_Real t);

	Resampler(int src_x, int src_y, int dst_x, int dst_y, Boundary_Op edge, Resample_Real sample_low,
		Resample_Real sample_high, const char *filter, Contrib_List *x_lists, Contrib_List *y_lists,
		Resample_Real filter_x_scale, Resample_Real filter_y_scale, Resample_Real src_x_ofs, Resample_Real src_y_ofs);
	~Resampler();
	// The members are raw pointers, so a memberwise copy would leave two instances using the same
	// rows, lists and scan buffer.
	Resampler(const Resampler &) = delete;
	Resampler &operator=(const Resampler &) = delete;

	bool put_line(const Sample *row);
	Sample *output_line();
	void rewind();
	ResamplerStatus state() const { return m_state; }
	void contrib_lists(Contrib_List **x, Contrib_List **y) const;

	static int filter_count();
	static const char *filter_name(int i);

	static int MapBoundary(int j, int size, Boundary_Op edge);

	static Contrib_List *make_clist(int src_size, int dst_size, Boundary_Op edge, Kernel kernel,
		Resample_Real support, Resample_Real filter_scale, Resample_Real src_ofs);
	static void free_clist(Contrib_List *lists);

private:
	void resample_x(Sample *dst, const Sample *src);
	void resample_y(Sample *dst);
	void count_row_refs();
	int find_scan_slot(int row) const;

	int m_intermediate_x;
	int m_resample_src_x;
	int m_resample_src_y;
	int m_resample_dst_x;
	int m_resample_dst_y;
	Boundary_Op m_edge_mode;
	Sample *m_dst_line;
	Sample *m_tmp_line;
	Contrib_List *m_x_lists;
	Contrib_List *m_y_lists;
	bool m_x_lists_shared;
	bool m_y_lists_shared;
	bool m_x_last;
	int *m_src_row_refs;
	unsigned char *m_src_row_ready;
	// MAX_SCAN_BUF_SIZE row numbers (-1 = free) followed by as many line pointers.
	void *m_scan_buf;
	int m_cur_src_row;
	int m_cur_dst_row;
	ResamplerStatus m_state;
	Resample_Real m_low_clamp;
	Resample_Real m_high_clamp;

	int *scan_rows() const { return static_cast<int *>(m_scan_buf); }
	Sample **scan_lines() const
	{
		// The pointers start after 16384 row numbers: with 4-byte ints that is byte 65,536, a
		// multiple of 8, so they stay aligned if the block itself is. Changing the buffer size or
		// the row number type moves this offset.
		return reinterpret_cast<Sample **>(static_cast<char *>(m_scan_buf) + sizeof(int) * MAX_SCAN_BUF_SIZE);
	}
};

int resampler_range_check(int v, int h);
