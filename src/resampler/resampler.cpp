/*
 * Scales a grid of samples in two separable passes, streaming it row by row. The constructor turns
 * the chosen kernel into weighted lists of source positions for each output column and row, then
 * picks the cheaper pass order. The caller feeds source rows through put_line and drains
 * output_line between them until it returns null. Rows still needed wait in a fixed set of slots,
 * and reference counts tell when a slot can be reused. Failures set m_state, which stops feeding,
 * output and rewinding alike.
 */
#include "resampler/resampler.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Invariant checks stay on in release builds: they guard memory, and no input of the
// program is meant to reach them.
#define RESAMPLER_CHECK(cond) ((cond) ? (void)0 : AssertionFailed(#cond, __FILE__, __LINE__, __func__))

namespace
{
[[noreturn]] void AssertionFailed(const char *condition, const char *file, int line, const char *function)
{
	std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", file, line, function, condition);
	std::abort();
}

constexpr double Pi = 3.14159265358979323846;

// The range is half-open so that a point midway between two samples takes one of them, not both: t
// = -0.5 gives 1 and t = 0.5 gives 0.
Resample_Real BoxFilter(Resample_Real t)
{
	return (t >= -0.5f && t < 0.5f) ? 1.0f : 0.0f;
}

Resample_Real TentFilter(Resample_Real t)
{
	t = std::fabs(t);
	return t < 1.0f ? 1.0f - t : 0.0f;
}

Resample_Real BellFilter(Resample_Real t)
{
	t = std::fabs(t);
	if (t < 0.5f)
		return 0.75f - t * t;
	if (t < 1.5f)
	{
		t -= 1.5f;
		return 0.5f * t * t;
	}
	return 0.0f;
}

// The two cubics meet at t = 1 with value 1/6. Whole offsets weigh 1/6, 2/3, 1/6, so this kernel
// smooths even when the size does not change.
Resample_Real BSplineFilter(Resample_Real t)
{
	t = std::fabs(t);
	if (t < 1.0f)
	{
		const Resample_Real tt = t * t;
		return 2.0f / 3.0f - tt + 0.5f * tt * t;
	}
	if (t < 2.0f)
	{
		t = 2.0f - t;
		return t * t * t / 6.0f;
	}
	return 0.0f;
}

Resample_Real MitchellFilter(Resample_Real t)
{
	t = std::fabs(t);
	const Resample_Real tt = t * t;
	if (t < 1.0f)
		return (7.0f * tt * t - 12.0f * tt + 16.0f / 3.0f) / 6.0f;
	if (t < 2.0f)
		return (-(7.0f / 3.0f) * tt * t + 12.0f * tt - 20.0f * t + 32.0f / 3.0f) / 6.0f;
	return 0.0f;
}

// Gives 1 at t = 0 and 0 at the other whole offsets, so samples that line up with an output
// position pass through unchanged.
Resample_Real CatmullRomFilter(Resample_Real t)
{
	t = std::fabs(t);
	const Resample_Real tt = t * t;
	if (t < 1.0f)
		return (9.0f * tt * t - 15.0f * tt + 6.0f) / 6.0f;
	if (t < 2.0f)
		return (-3.0f * tt * t + 15.0f * tt - 24.0f * t + 12.0f) / 6.0f;
	return 0.0f;
}

// The pieces join at t = 0.5 with value 0.5 for any r, and the outer one reaches 0 at 1.5. At t =
// 1 the value is 0.25 - 0.25r: r = 1 gives 0 and so interpolates, while r = 0.5 gives 0.125 and
// blurs a little.
Resample_Real Quadratic(Resample_Real t, Resample_Real r)
{
	t = std::fabs(t);
	if (t <= 0.5f)
		return -2.0f * r * t * t + 0.5f * (r + 1.0f);
	if (t < 1.5f)
		return r * t * t + (-2.0f * r - 0.5f) * t + 0.75f * (r + 1.0f);
	return 0.0f;
}

Resample_Real QuadraticInterpFilter(Resample_Real t)
{
	return Quadratic(t, 1.0f);
}

Resample_Real QuadraticApproxFilter(Resample_Real t)
{
	return Quadratic(t, 0.5f);
}

Resample_Real QuadraticMixFilter(Resample_Real t)
{
	return Quadratic(t, 0.8f);
}

// Expects u already multiplied by Pi. Near zero a short Taylor series replaces the quotient, which
// would be 0/0 at u = 0.
double Sinc(double u)
{
	if (std::fabs(u) < 0.01)
		return 1.0 + u * u * (u * u / 120.0 - 0.16666667);
	return std::sin(u) / u;
}

// Turns tiny tails into an exact zero, which make_clist tests for to leave the entry out.
double Clean(double v)
{
	return std::fabs(v) < 0.0000125 ? 0.0 : v;
}

double BlackmanWindow(double u)
{
	return 0.4265907 + 0.49656063 * std::cos(Pi * u) + 0.07684867 * std::cos(2.0 * Pi * u);
}

// Sums the power series of squared (z/2)^k / k! terms until a new one no longer matters at double
// precision. For z = 0 the first term is already 0 and the result is 1.
double BesselI0(double z)
{
	const double half = z / 2.0;
	double sum = 1.0, term = 1.0;
	for (int k = 1;; ++k)
	{
		term *= half / k;
		const double square = term * term;
		sum += square;
		if (square <= sum * 1e-16)
			return sum;
	}
}

template<int Lobes>
Resample_Real LanczosFilter(Resample_Real t)
{
	if (std::fabs(t) >= Resample_Real(Lobes))
		return 0.0f;
	return Resample_Real(Clean(Sinc(Pi * t) * Sinc(Pi * t / Lobes)));
}

Resample_Real BlackmanFilter(Resample_Real t)
{
	if (std::fabs(t) >= 3.0f)
		return 0.0f;
	return Resample_Real(Clean(Sinc(Pi * t) * BlackmanWindow(std::fabs(t) / 3.0)));
}

// The early return also keeps the square root's argument positive, since |t| < 3 means |ratio| <
// 1.
Resample_Real KaiserFilter(Resample_Real t)
{
	if (std::fabs(t) >= 3.0f)
		return 0.0f;
	const double alpha = 2.0 * 2.0612938;
	const double ratio = double(t) / 3.0;
	return Resample_Real(Clean(Sinc(Pi * t) * BesselI0(alpha * std::sqrt(1.0 - ratio * ratio)) / BesselI0(alpha)));
}

Resample_Real GaussianFilter(Resample_Real t)
{
	if (std::fabs(t) >= 1.25f)
		return 0.0f;
	const double tt = double(t) * t;
	return Resample_Real(Clean(std::exp(-2.0 * tt) * std::sqrt(2.0 / Pi) * BlackmanWindow(std::fabs(t) / 1.25)));
}

// The support is the half-width outside which the kernel is zero. make_clist sizes its windows
// from it, so a value smaller than the kernel's real reach would cut off the tails.
struct FilterRow
{
	char name[32];
	Resampler::Kernel kernel;
	Resample_Real support;
};

// Row order is visible to callers through filter_name, and the constructor matches names exactly,
// case included.
constexpr FilterRow Filters[] = {
	{ "box", BoxFilter, 0.5f },
	{ "tent", TentFilter, 1.0f },
	{ "bell", BellFilter, 1.5f },
	{ "b-spline", BSplineFilter, 2.0f },
	{ "mitchell", MitchellFilter, 2.0f },
	{ "lanczos3", LanczosFilter<3>, 3.0f },
	{ "blackman", BlackmanFilter, 3.0f },
	{ "lanczos4", LanczosFilter<4>, 4.0f },
	{ "lanczos6", LanczosFilter<6>, 6.0f },
	{ "lanczos12", LanczosFilter<12>, 12.0f },
	{ "kaiser", KaiserFilter, 3.0f },
	{ "gaussian", GaussianFilter, 1.25f },
	{ "catmullrom", CatmullRomFilter, 2.0f },
	{ "quadratic_interp", QuadraticInterpFilter, 1.5f },
	{ "quadratic_approx", QuadraticApproxFilter, 1.5f },
	{ "quadratic_mix", QuadraticMixFilter, 1.5f },
};
constexpr int FilterCount = int(sizeof(Filters) / sizeof(Filters[0]));
static_assert(FilterCount == 16);
}

int resampler_range_check(int v, int h)
{
	RESAMPLER_CHECK((v >= 0) && (v < h));
	return v;
}

// Brings a position outside [0, size) back inside; size must be positive. With size 5, wrap maps
// -1 to 4 and 5 to 0. Reflect maps -1 to 1 but 5 to 4, and positions too far out to mirror stop at
// the opposite edge. An unknown mode clamps.
int Resampler::MapBoundary(int j, int size, Boundary_Op edge)
{
	if (j >= 0 && j < size)
		return j;
	switch (edge)
	{
	case BoundaryWrap:
		if (j < 0)
		{
			const int rest = (-j) % size;
			return rest ? size - rest : 0;
		}
		return j % size;
	case BoundaryReflect:
		if (j < 0)
			return -j < size ? -j : size - 1;
		return 2 * size - 1 - j >= 0 ? 2 * size - 1 - j : 0;
	case BoundaryClamp:
	default:
		return j < 0 ? 0 : size - 1;
	}
}

// Works in two passes: one adds up the window widths to size a single entry pool, the other fills
// it. Returns null when allocation fails, the total is too large, or some output position ends up
// with no entries. The caller owns the result and releases it with free_clist.
Resampler::Contrib_List *Resampler::make_clist(int src_size, int dst_size, Boundary_Op edge, Kernel kernel,
	Resample_Real support, Resample_Real filter_scale, Resample_Real src_ofs)
{
	const Resample_Real scale = Resample_Real(dst_size) / Resample_Real(src_size);
	const Resample_Real offset = src_ofs - 0.5f;
	const Resample_Real inverse = 1.0f / filter_scale;
	const Resample_Real reciprocal = 1.0f / scale;
	const bool shrinking = scale < 1.0f;
	// When shrinking, the kernel is stretched by 1/scale so that it covers the source samples
	// between output positions. Going from 4 to 2 with the tent gives scale 0.5 and half 2.
	const Resample_Real half = shrinking ? (support / scale) * filter_scale : support * filter_scale;
	auto argument = [&](Resample_Real center, int j) {
		return shrinking ? (center - Resample_Real(j)) * scale * inverse : (center - Resample_Real(j)) * inverse;
	};

	struct Window
	{
		Resample_Real center;
		int left, right;
	};
	auto windowOf = [&](int i) {
		Window w;
		// Sample centres lie at half positions, hence the two 0.5 terms. Going from 4 to 2 without
		// an offset, output 0 is centred at 0.5, between samples 0 and 1, and output 1 at 2.5.
		w.center = offset + reciprocal * (Resample_Real(i) + 0.5f);
		w.left = int(std::floor(w.center - half));
		w.right = int(std::ceil(w.center + half));
		return w;
	};

	// Counted in 64 bits: the sum of very wide windows would overflow an int.
	unsigned long long total = 0;
	for (int i = 0; i < dst_size; ++i)
	{
		const Window w = windowOf(i);
		total += (unsigned long long)((long long)w.right - w.left + 1);
	}
	if (total == 0 || total > (unsigned long long)(SIZE_MAX / sizeof(ContribEntry)))
		return nullptr;

	auto *lists = static_cast<Contrib_List *>(std::calloc(dst_size, sizeof(Contrib_List)));
	auto *pool = static_cast<ContribEntry *>(std::malloc(size_t(total) * sizeof(ContribEntry)));
	if (!lists || !pool)
	{
		std::free(lists);
		std::free(pool);
		return nullptr;
	}

	ContribEntry *next = pool;
	for (int i = 0; i < dst_size; ++i)
	{
		// Computed just as in the counting pass, so the entries fit the pool. Zero weights are
		// counted there but skipped here, which makes the total an upper bound.
		const Window w = windowOf(i);
		Resample_Real sum = 0.0f;
		for (int j = w.left; j <= w.right; ++j)
			sum += kernel(argument(w.center, j));
		// A window whose kernel sums to zero contributes nothing rather than NaNs.
		const Resample_Real norm = sum != 0.0f ? 1.0f / sum : 0.0f;

		Contrib_List &list = lists[i];
		list.entries = next;
		list.count = 0;
		Resample_Real appended = 0.0f, largest = 0.0f;
		std::uint32_t largestAt = 0;
		// In the 4 to 2 tent case output 0 has the window -2 to 3. Its kernel values 0, 0.25,
		// 0.75, 0.75, 0.25, 0 sum to 2, leaving weights 0.125, 0.375, 0.375, 0.125. With clamping
		// their indices are 0, 0, 1, 2: repeated indices stay separate entries.
		for (int j = w.left; j <= w.right; ++j)
		{
			const Resample_Real weight = kernel(argument(w.center, j)) * norm;
			if (weight == 0.0f)
				continue;
			RESAMPLER_CHECK((unsigned long long)(next - pool) < total);
			next->weight = weight;
			next->index = std::uint16_t(MapBoundary(j, src_size, edge));
			if (list.count == 0 || weight > largest)
			{
				largest = weight;
				largestAt = list.count;
			}
			++next;
			++list.count;
			appended += weight;
		}
		RESAMPLER_CHECK((unsigned long long)(next - pool) <= total);
		// resample_y writes its line while handling the first entry, so an empty list would leave
		// the output unset. The constructor reports this null as StateOutOfMemory too.
		if (list.count == 0)
		{
			std::free(pool);
			std::free(lists);
			return nullptr;
		}
		// The rounding remainder goes to the largest weight, where it changes the proportions
		// least, so that flat areas keep their level.
		if (appended != 1.0f)
			list.entries[largestAt].weight += 1.0f - appended;
	}
	return lists;
}

// Every list points into one pool that starts at the first list's entries, so one free covers them
// all. That pointer has to be read before the lists are released.
void Resampler::free_clist(Contrib_List *lists)
{
	if (!lists)
		return;
	std::free(lists[0].entries);
	std::free(lists);
}

Resampler::Resampler(int src_x, int src_y, int dst_x, int dst_y, Boundary_Op edge, Resample_Real sample_low,
	Resample_Real sample_high, const char *filter, Contrib_List *x_lists, Contrib_List *y_lists,
	Resample_Real filter_x_scale, Resample_Real filter_y_scale, Resample_Real src_x_ofs, Resample_Real src_y_ofs)
{
	RESAMPLER_CHECK(src_x > 0);
	RESAMPLER_CHECK(src_y > 0);
	RESAMPLER_CHECK(dst_x > 0);
	RESAMPLER_CHECK(dst_y > 0);

	// Members get harmless values before the first early return, because the destructor also runs
	// on a half-built object.
	m_state = StateOk;
	m_dst_line = nullptr;
	m_tmp_line = nullptr;
	m_x_lists = nullptr;
	m_y_lists = nullptr;
	m_x_lists_shared = false;
	m_y_lists_shared = false;
	m_x_last = false;
	m_src_row_refs = nullptr;
	m_src_row_ready = nullptr;
	m_scan_buf = nullptr;
	m_cur_src_row = 0;
	m_cur_dst_row = 0;
	m_resample_src_x = src_x;
	m_resample_src_y = src_y;
	m_resample_dst_x = dst_x;
	m_resample_dst_y = dst_y;
	m_intermediate_x = dst_x;
	m_edge_mode = edge;
	m_low_clamp = sample_low;
	m_high_clamp = sample_high;

	m_dst_line = static_cast<Sample *>(std::malloc(size_t(dst_x) * sizeof(Sample)));
	if (!m_dst_line)
	{
		m_state = StateOutOfMemory;
		return;
	}

	if (!filter)
		filter = "lanczos4";
	const FilterRow *row = nullptr;
	for (const FilterRow &candidate : Filters)
	{
		if (!std::strcmp(candidate.name, filter))
		{
			row = &candidate;
			break;
		}
	}
	if (!row)
	{
		m_state = StateBadFilterName;
		return;
	}

	// Lists passed in are borrowed: they must match these sizes and outlive this object, and the
	// destructor leaves them alone.
	if (x_lists)
	{
		m_x_lists = x_lists;
		m_x_lists_shared = true;
	}
	else if (!(m_x_lists = make_clist(src_x, dst_x, edge, row->kernel, row->support, filter_x_scale, src_x_ofs)))
	{
		m_state = StateOutOfMemory;
		return;
	}
	if (y_lists)
	{
		m_y_lists = y_lists;
		m_y_lists_shared = true;
	}
	else if (!(m_y_lists = make_clist(src_y, dst_y, edge, row->kernel, row->support, filter_y_scale, src_y_ofs)))
	{
		m_state = StateOutOfMemory;
		return;
	}

	m_src_row_refs = static_cast<int *>(std::calloc(src_y, sizeof(int)));
	m_src_row_ready = static_cast<unsigned char *>(std::calloc(src_y, 1));
	if (!m_src_row_refs || !m_src_row_ready)
	{
		m_state = StateOutOfMemory;
		return;
	}
	count_row_refs();

	m_scan_buf = std::malloc(size_t(MAX_SCAN_BUF_SIZE) * (sizeof(int) + sizeof(Sample *)));
	if (!m_scan_buf)
	{
		m_state = StateOutOfMemory;
		return;
	}
	// Row -1 marks a free slot. The null lines let put_line allocate on first use and let the
	// destructor free every slot.
	for (int i = 0; i < MAX_SCAN_BUF_SIZE; ++i)
	{
		scan_rows()[i] = -1;
		scan_lines()[i] = nullptr;
	}

	// Choose the cheaper pass order by the multiply-add count, the vertical pass weighted 4/3.
	long long xCount = 0, yCount = 0;
	for (int i = 0; i < dst_x; ++i)
		xCount += m_x_lists[i].count;
	for (int i = 0; i < dst_y; ++i)
		yCount += m_y_lists[i].count;
	// With 100x100 to 50x200, xCount 200 and yCount 400, horizontal first costs 20000 + 26666 and
	// vertical first 53333 + 40000, so horizontal goes first. On a tie it goes first unless the
	// width grows, which keeps the buffered lines short.
	const long long xy = xCount * src_y + (4 * yCount * dst_x) / 3;
	const long long yx = (4 * yCount * src_x) / 3 + xCount * dst_y;
	if (xy < yx || (xy == yx && src_x >= dst_x))
	{
		m_intermediate_x = dst_x;
	}
	else
	{
		m_intermediate_x = src_x;
		m_x_last = true;
		m_tmp_line = static_cast<Sample *>(std::malloc(size_t(src_x) * sizeof(Sample)));
		if (!m_tmp_line)
			m_state = StateOutOfMemory;
	}
}

Resampler::~Resampler()
{
	std::free(m_dst_line);
	std::free(m_tmp_line);
	if (!m_x_lists_shared)
		free_clist(m_x_lists);
	if (!m_y_lists_shared)
		free_clist(m_y_lists);
	std::free(m_src_row_refs);
	std::free(m_src_row_ready);
	if (m_scan_buf)
	{
		for (int i = 0; i < MAX_SCAN_BUF_SIZE; ++i)
			std::free(scan_lines()[i]);
		std::free(m_scan_buf);
	}
}

// Counts list entries, not output rows, because resample_y decrements once per entry. It adds to
// what is there, so the counts must be zero beforehand.
void Resampler::count_row_refs()
{
	for (int i = 0; i < m_resample_dst_y; ++i)
	{
		const Contrib_List &list = m_y_lists[i];
		for (std::uint32_t k = 0; k < list.count; ++k)
			++m_src_row_refs[resampler_range_check(list.entries[k].index, m_resample_src_y)];
	}
}

int Resampler::find_scan_slot(int row) const
{
	int j = 0;
	while (j < MAX_SCAN_BUF_SIZE && scan_rows()[j] != row)
		++j;
	RESAMPLER_CHECK(j < MAX_SCAN_BUF_SIZE);
	return j;
}

// Lends the lists, for instance to another resampler of matching sizes; ownership does not move.
void Resampler::contrib_lists(Contrib_List **x, Contrib_List **y) const
{
	if (x)
		*x = m_x_lists;
	if (y)
		*y = m_y_lists;
}

int Resampler::filter_count()
{
	return FilterCount;
}

const char *Resampler::filter_name(int i)
{
	if (i < 0 || i >= FilterCount)
		return nullptr;
	return Filters[i].name;
}

// Copies or resamples the row before returning, so the caller may reuse its buffer. Returns false
// after a failure or once all source rows are in.
bool Resampler::put_line(const Sample *row)
{
	// A resampler that failed to build has nothing to feed the row into.
	if (m_state != StateOk)
		return false;
	if (m_cur_src_row >= m_resample_src_y)
		return false;
	const int srcRow = resampler_range_check(m_cur_src_row, m_resample_src_y);
	// No output row uses this one, so it is accepted without taking a slot.
	if (!m_src_row_refs[srcRow])
	{
		++m_cur_src_row;
		return true;
	}

	int slot = 0;
	while (slot < MAX_SCAN_BUF_SIZE && scan_rows()[slot] != -1)
		++slot;
	// Happens when rows are fed without draining output_line, or when one output row spans more
	// source rows than there are slots. The state stays failed.
	if (slot == MAX_SCAN_BUF_SIZE)
	{
		m_state = StateScanBufferFull;
		return false;
	}
	Sample *&line = scan_lines()[slot];
	if (!line)
	{
		line = static_cast<Sample *>(std::malloc(size_t(m_intermediate_x) * sizeof(Sample)));
		if (!line)
		{
			m_state = StateOutOfMemory;
			return false;
		}
	}
	m_src_row_ready[srcRow] = 1;
	scan_rows()[slot] = srcRow;

	if (m_x_last)
	{
		RESAMPLER_CHECK(m_intermediate_x == m_resample_src_x);
		std::memcpy(line, row, size_t(m_intermediate_x) * sizeof(Sample));
	}
	else
	{
		RESAMPLER_CHECK(m_intermediate_x == m_resample_dst_x);
		resample_x(line, row);
	}
	++m_cur_src_row;
	return true;
}

// Null means more source rows are needed, all output is done, or the state is bad. The returned
// line is overwritten by the next row produced.
Resampler::Sample *Resampler::output_line()
{
	if (m_state != StateOk)
		return nullptr;
	if (m_cur_dst_row >= m_resample_dst_y)
		return nullptr;
	const Contrib_List &list = m_y_lists[m_cur_dst_row];
	// With wrapping, the first output row can need the last source rows, so nothing comes out
	// until those are fed.
	for (std::uint32_t k = 0; k < list.count; ++k)
		if (!m_src_row_ready[resampler_range_check(list.entries[k].index, m_resample_src_y)])
			return nullptr;
	resample_y(m_dst_line);
	++m_cur_dst_row;
	return m_dst_line;
}

// dst and src must be different buffers, since later outputs still read source samples after
// earlier ones are written.
void Resampler::resample_x(Sample *dst, const Sample *src)
{
	RESAMPLER_CHECK(dst);
	RESAMPLER_CHECK(src);
	for (int i = 0; i < m_resample_dst_x; ++i)
	{
		const Contrib_List &list = m_x_lists[i];
		Sample total = 0.0f;
		for (std::uint32_t k = 0; k < list.count; ++k)
			total += src[list.entries[k].index] * list.entries[k].weight;
		dst[i] = total;
	}
}

void Resampler::resample_y(Sample *dst)
{
	Sample *accumulator = m_x_last ? m_tmp_line : dst;
	RESAMPLER_CHECK(accumulator);
	const Contrib_List &list = m_y_lists[m_cur_dst_row];
	for (std::uint32_t k = 0; k < list.count; ++k)
	{
		const int srcRow = list.entries[k].index;
		const int slot = find_scan_slot(srcRow);
		const Sample *line = scan_lines()[slot];
		const Resample_Real weight = list.entries[k].weight;
		// The first entry assigns instead of adding, which spares clearing the line.
		if (k == 0)
			for (int i = 0; i < m_intermediate_x; ++i)
				accumulator[i] = line[i] * weight;
		else
			for (int i = 0; i < m_intermediate_x; ++i)
				accumulator[i] += line[i] * weight;

		// A row listed twice, as clamping does at the edges, keeps its slot until the second use.
		// The slot's memory is kept for the next row.
		if (--m_src_row_refs[srcRow] == 0)
		{
			m_src_row_ready[srcRow] = 0;
			scan_rows()[slot] = -1;
		}
	}

	if (m_x_last)
	{
		RESAMPLER_CHECK(dst != accumulator);
		resample_x(dst, accumulator);
	}
	else
	{
		RESAMPLER_CHECK(dst == accumulator);
	}

	// Kernels with negative lobes can overshoot the input range. A low bound not below the high
	// one turns clamping off.
	if (m_low_clamp < m_high_clamp)
	{
		for (int i = 0; i < m_resample_dst_x; ++i)
		{
			const Sample v = dst[i];
			dst[i] = v < m_low_clamp ? m_low_clamp : (v > m_high_clamp ? m_high_clamp : v);
		}
	}
}

// Prepares for another image of the same dimensions and keeps the contribution lists. The
// reference counts must be rebuilt because producing output uses them up.
void Resampler::rewind()
{
	if (m_state != StateOk)
		return;
	m_cur_src_row = 0;
	m_cur_dst_row = 0;
	std::memset(m_src_row_refs, 0, size_t(m_resample_src_y) * sizeof(int));
	std::memset(m_src_row_ready, 0, size_t(m_resample_src_y));
	count_row_refs();
	for (int i = 0; i < MAX_SCAN_BUF_SIZE; ++i)
	{
		scan_rows()[i] = -1;
		std::free(scan_lines()[i]);
		scan_lines()[i] = nullptr;
	}
}
