/*
 * Moves air and ambient heat over a grid of cells. A flow step turns velocity differences into
 * pressure and pressure differences into velocity, then blurs both and carries velocity along the
 * flow into the next maps, which are copied back at the end. Ambient heat is blurred and carried
 * by the same velocities in a step of its own, which can also push the air vertically. Particles
 * add to the block maps, and blocked cells stop air or lend no values to their neighbours. Runs of
 * open cells go four at a time through SSE, with the operations in the same order as for single
 * cells.
 */
#include "simulation/AirGrid.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <xmmintrin.h>
#include "core/RandomGenerator.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int LAST_X = XCELLS - 1;
constexpr int LAST_Y = YCELLS - 1;

inline float Bilinear(const float (*map)[XCELLS], float px, float py)
{
	const int i = int(px);
	const int j = int(py);
	const float tx = px - float(i);
	const float ty = py - float(j);
	return map[j][i] * (1.0f - tx) * (1.0f - ty) + map[j][i + 1] * tx * (1.0f - ty) +
		map[j + 1][i] * (1.0f - tx) * ty + map[j + 1][i + 1] * tx * ty;
}

// The difference across a cell, taken one-sided at the two ends of a line.
float CentralDifference(float before, float here, float after)
{
	// Equal to before - after except for rounding; the four-cell form below rounds the same way,
	// so both must keep this shape.
	return (before - here) + (here - after);
}

// CentralDifference for four cells at once.
__m128 CentralDifferences(__m128 before, __m128 here, __m128 after)
{
	return _mm_add_ps(_mm_sub_ps(before, here), _mm_sub_ps(here, after));
}

// An unaligned load, since runs may start at any column; all four floats must lie inside the map.
__m128 FourFrom(const float *map)
{
	return _mm_loadu_ps(map);
}

// The kernel-weighted sums of three maps around cell (x, y). A neighbour outside rows
// and columns 1 to lastRow and lastColumn, or one that is refused, lends the cell's own
// values instead. INTERIOR: the caller knows the cell to be away from the edge.
template<bool INTERIOR = false, class Refused>
void Blur(const float (&kernel)[3][3], int y, int x, int lastRow, int lastColumn, Refused refused,
	const float (*a)[XCELLS], const float (*b)[XCELLS], const float (*c)[XCELLS], float &sa, float &sb, float &sc)
{
	// Summed in locals: a store through the references could change the maps for all
	// the compiler knows.
	float ta = 0.0f;
	float tb = 0.0f;
	float tc = 0.0f;
	// Away from the edge every neighbour lies inside the blurred area; only refusal decides.
	const bool interior = INTERIOR || (y >= 2 && y <= lastRow - 1 && x >= 2 && x <= lastColumn - 1);
#pragma GCC unroll 3
	for (int j = -1; j <= 1; ++j)
	{
#pragma GCC unroll 3
		for (int i = -1; i <= 1; ++i)
		{
			const int ny = y + j;
			const int nx = x + i;
			const float weight = kernel[j + 1][i + 1];
			const bool inside = interior || (ny >= 1 && ny <= lastRow && nx >= 1 && nx <= lastColumn);
			const bool useNeighbour = inside && !refused(ny, nx);
			// Falling back to the cell's own value keeps the sum of the weights the same, so a
			// wall or the edge does not drain what is blurred beside it.
			const int sy = useNeighbour ? ny : y;
			const int sx = useNeighbour ? nx : x;
			ta += weight * a[sy][sx];
			tb += weight * b[sy][sx];
			tc += weight * c[sy][sx];
		}
	}
	sa = ta;
	sb = tb;
	sc = tc;
}

// Blur for the four cells from (x, y) on, none of them refused a neighbour nor near the
// edge: each lane sums in the order Blur does, so the sums are the same.
void BlurFour(const float (&kernel)[3][3], int y, int x, const float (*a)[XCELLS], const float (*b)[XCELLS],
	const float (*c)[XCELLS], float *sa, float *sb, float *sc)
{
	__m128 ta = _mm_setzero_ps();
	__m128 tb = _mm_setzero_ps();
	__m128 tc = _mm_setzero_ps();
	for (int j = -1; j <= 1; ++j)
	{
		for (int i = -1; i <= 1; ++i)
		{
			const __m128 weight = _mm_set1_ps(kernel[j + 1][i + 1]);
			ta = _mm_add_ps(ta, _mm_mul_ps(weight, _mm_loadu_ps(&a[y + j][x + i])));
			tb = _mm_add_ps(tb, _mm_mul_ps(weight, _mm_loadu_ps(&b[y + j][x + i])));
			tc = _mm_add_ps(tc, _mm_mul_ps(weight, _mm_loadu_ps(&c[y + j][x + i])));
		}
	}
	// The results are stored by column, so sa, sb and sc are the starts of whole row buffers, not
	// of the four cells.
	_mm_storeu_ps(sa + x, ta);
	_mm_storeu_ps(sb + x, tb);
	_mm_storeu_ps(sc + x, tc);
}

// Map is deduced as the whole array type, so sizeof covers every row; passing a row pointer
// instead would copy only one pointer's target.
template<class Map>
void CopyMap(Map &to, const Map &from)
{
	std::memcpy(&to, &from, sizeof(Map));
}
}

AirGrid::AirGrid(Simulation *simulation) : simulation(simulation)
{
	for (int j = -1; j <= 1; ++j)
	{
		for (int i = -1; i <= 1; ++i)
		{
			// The weights add up to about 1, so blurring neither gains nor loses much: 0.6193 in
			// the centre, 0.0838 at each side and 0.0113 at each corner.
			kernel[j + 1][i + 1] = float(std::exp(-2.0 * (i * i + j * j)) * 0.619347);
		}
	}
	std::memset(velocityX, 0, sizeof(velocityX));
	std::memset(nextVelocityX, 0, sizeof(nextVelocityX));
	std::memset(velocityY, 0, sizeof(velocityY));
	std::memset(nextVelocityY, 0, sizeof(nextVelocityY));
	std::memset(pressure, 0, sizeof(pressure));
	std::memset(nextPressure, 0, sizeof(nextPressure));
	std::memset(ambientHeatMap, 0, sizeof(ambientHeatMap));
	std::memset(nextAmbientHeatMap, 0, sizeof(nextAmbientHeatMap));
	std::memset(airBlockMap, 0, sizeof(airBlockMap));
	std::memset(heatBlockMap, 0, sizeof(heatBlockMap));
}

// The next maps can keep their old contents, because SmoothAndAdvect writes every cell of them
// before they are copied back.
void AirGrid::ClearFlow()
{
	std::memset(velocityX, 0, sizeof(velocityX));
	std::memset(velocityY, 0, sizeof(velocityY));
	std::memset(pressure, 0, sizeof(pressure));
}

void AirGrid::ResetAmbientHeat()
{
	std::fill(&ambientHeatMap[0][0], &ambientHeatMap[0][0] + YCELLS * XCELLS, ambientAirTemperature);
	// The earlier heat is set to the same value, so that the reset does not itself count as a
	// change of heat and become pressure.
	std::fill(&simulation->previousHeat[0][0], &simulation->previousHeat[0][0] + YCELLS * XCELLS,
		ambientAirTemperature);
}

// Mode 4 leaves all three maps as they stand. Otherwise the order matters: air is stopped at walls
// before its differences become pressure, and the new pressure is what drives the velocity. The
// copies come last because smoothing reads the current maps throughout.
void AirGrid::UpdateFlow()
{
	if (airMode == 4)
		return;
	DampEdges();
	StopAirAtBlockedCells();
	PressureFromDivergence();
	VelocityFromPressure();
	SmoothAndAdvect();
	CopyMap(velocityX, nextVelocityX);
	CopyMap(velocityY, nextVelocityY);
	CopyMap(pressure, nextPressure);
}

// Weakens the outermost cells. A corner belongs to a row and a column, so it is damped twice: 10
// becomes 6.4 there and 8 elsewhere on the edge.
void AirGrid::DampEdges()
{
	auto damp = [this](int y, int x) {
		pressure[y][x] *= 0.8f;
		velocityX[y][x] *= 0.8f;
		velocityY[y][x] *= 0.8f;
	};
	for (int y = 0; y < YCELLS; ++y)
	{
		damp(y, 0);
		damp(y, LAST_X);
	}
	for (int x = 0; x < XCELLS; ++x)
	{
		damp(0, x);
		damp(LAST_Y, x);
	}
}

// Besides a blocked cell's own air, this stops the horizontal air of its left and right neighbours
// and the vertical air of those above and below. Air moving along a wall is kept.
void AirGrid::StopAirAtBlockedCells()
{
	for (int y = 0; y < YCELLS; ++y)
	{
		for (int x = 0; x < XCELLS; ++x)
		{
			if (!Blocked(y, x))
				continue;
			velocityX[y][x] = 0.0f;
			velocityY[y][x] = 0.0f;
			if (x > 0)
				velocityX[y][x - 1] = 0.0f;
			if (x < LAST_X)
				velocityX[y][x + 1] = 0.0f;
			if (y > 0)
				velocityY[y - 1][x] = 0.0f;
			if (y < LAST_Y)
				velocityY[y + 1][x] = 0.0f;
		}
	}
}

// More air coming in than going out raises the pressure: 2 on the left and 1 on the right, with no
// vertical difference, adds 0.3. Velocities are only read here, so the order of the cells does not
// matter.
void AirGrid::PressureFromDivergence()
{
	float *const previousHeat = &simulation->previousHeat[0][0];
	for (int y = 0; y < YCELLS; ++y)
	{
		// Four open cells at a time, by the same operations as one.
		auto four = [&](int x) {
			const __m128 dx =
				CentralDifferences(FourFrom(&velocityX[y][x - 1]), FourFrom(&velocityX[y][x]), FourFrom(&velocityX[y][x + 1]));
			const __m128 dy =
				CentralDifferences(FourFrom(&velocityY[y - 1][x]), FourFrom(&velocityY[y][x]), FourFrom(&velocityY[y + 1][x]));
			// No test for blocked cells is needed, as EachCellOfRow hands over only open ones. The
			// sum is dy + dx, as in the single form.
			_mm_storeu_ps(&pressure[y][x], _mm_add_ps(FourFrom(&pressure[y][x]), _mm_mul_ps(_mm_set1_ps(0.3f), _mm_add_ps(dy, dx))));
			_mm_storeu_ps(previousHeat + y * XCELLS + x, FourFrom(&ambientHeatMap[y][x]));
		};
		auto one = [&](int x, bool) {
			float dx;
			if (x == 0)
				dx = velocityX[y][0] - velocityX[y][1];
			else if (x == LAST_X)
				dx = velocityX[y][LAST_X - 1] - velocityX[y][LAST_X];
			else
				dx = CentralDifference(velocityX[y][x - 1], velocityX[y][x], velocityX[y][x + 1]);
			float dy;
			if (y == 0)
				dy = velocityY[0][x] - velocityY[1][x];
			else if (y == LAST_Y)
				dy = velocityY[LAST_Y - 1][x] - velocityY[LAST_Y][x];
			else
				dy = CentralDifference(velocityY[y - 1][x], velocityY[y][x], velocityY[y + 1][x]);
			pressure[y][x] += 0.3f * (dy + dx);
			// The after-frame step turns the change of ambient heat over the frame into
			// pressure.
			previousHeat[y * XCELLS + x] = ambientHeatMap[y][x];
			if (Blocked(y, x))
				pressure[y][x] = 0.0f;
		};
		EachCellOfRow(y, four, one);
	}
}

// Air is pushed from high pressure to low: 5 on the left and 0 on the right adds 2 to velocityX,
// after the old speed has lost a thousandth. Only velocities change, so every cell sees the same
// finished pressure.
void AirGrid::VelocityFromPressure()
{
	for (int y = 0; y < YCELLS; ++y)
	{
		// Four open cells at a time, by the same operations as one; no blocked cell
		// around them stops any of their air.
		auto four = [&](int x) {
			const __m128 gx =
				CentralDifferences(FourFrom(&pressure[y][x - 1]), FourFrom(&pressure[y][x]), FourFrom(&pressure[y][x + 1]));
			const __m128 gy =
				CentralDifferences(FourFrom(&pressure[y - 1][x]), FourFrom(&pressure[y][x]), FourFrom(&pressure[y + 1][x]));
			const __m128 keep = _mm_set1_ps(0.999f);
			const __m128 push = _mm_set1_ps(0.4f);
			_mm_storeu_ps(&velocityX[y][x], _mm_add_ps(_mm_mul_ps(FourFrom(&velocityX[y][x]), keep), _mm_mul_ps(gx, push)));
			_mm_storeu_ps(&velocityY[y][x], _mm_add_ps(_mm_mul_ps(FourFrom(&velocityY[y][x]), keep), _mm_mul_ps(gy, push)));
		};
		auto one = [&](int x, bool) {
			float gx;
			if (x == 0)
				gx = pressure[y][0] - pressure[y][1];
			else if (x == LAST_X)
				gx = pressure[y][LAST_X - 1] - pressure[y][LAST_X];
			else
				gx = CentralDifference(pressure[y][x - 1], pressure[y][x], pressure[y][x + 1]);
			float gy;
			if (y == 0)
				gy = pressure[0][x] - pressure[1][x];
			else if (y == LAST_Y)
				gy = pressure[LAST_Y - 1][x] - pressure[LAST_Y][x];
			else
				gy = CentralDifference(pressure[y - 1][x], pressure[y][x], pressure[y + 1][x]);
			velocityX[y][x] = velocityX[y][x] * 0.999f + gx * 0.4f;
			velocityY[y][x] = velocityY[y][x] * 0.999f + gy * 0.4f;
			if (Blocked(y, x))
			{
				velocityX[y][x] = 0.0f;
				velocityY[y][x] = 0.0f;
				return;
			}
			// A wall beside the cell stops only the component across it; the other one goes on
			// along the wall.
			if ((x < LAST_X && Blocked(y, x + 1)) || (x > 0 && Blocked(y, x - 1)))
				velocityX[y][x] = 0.0f;
			if ((y < LAST_Y && Blocked(y + 1, x)) || (y > 0 && Blocked(y - 1, x)))
				velocityY[y][x] = 0.0f;
		};
		EachCellOfRow(y, four, one);
	}
}

// Finds the point the air at (x, y) came from, 0.7 of the blurred velocity upstream. Where the
// wall check runs, a blocked cell on the way cuts the path short at the last point before it.
void AirGrid::TraceBack(int x, int y, float bx, float by, float &px, float &py) const
{
	const float ax = 0.7f * bx;
	const float ay = 0.7f * by;
	px = float(x) - ax;
	py = float(y) - ay;
	// Only a positive component asks for the wall check.
	if (!(ay > 1.0f || ax > 1.0f))
		return;
	// The same range that SmoothAndAdvect samples from; a source outside it is not used there, so
	// walking to it would be wasted.
	if (!(px >= 2.0f && px < float(XCELLS - 2) && py >= 2.0f && py < float(YCELLS - 2)))
		return;
	int steps;
	float stepX;
	float stepY;
	// Walks one whole cell at a time along the longer axis. With bx = 5 and by = 2.5 from (20, 20)
	// there are 3 steps of (-1, -0.5); if the cell at column 18, row 19 is blocked, the result is
	// (19, 19.5). The divisor is the larger component, which cannot be zero after the test above.
	if (std::fabs(bx) > std::fabs(by))
	{
		steps = int(std::fabs(ax));
		stepX = bx < 0.0f ? 1.0f : -1.0f;
		stepY = -by / std::fabs(bx);
	}
	else
	{
		steps = int(std::fabs(ay));
		stepX = -bx / std::fabs(by);
		stepY = by < 0.0f ? 1.0f : -1.0f;
	}
	float lastX = float(x);
	float lastY = float(y);
	float tx = lastX;
	float ty = lastY;
	for (int n = 0; n < steps; ++n)
	{
		tx += stepX;
		ty += stepY;
		if (Blocked(int(ty + 0.5f), int(tx + 0.5f)))
		{
			px = lastX;
			py = lastY;
			return;
		}
		lastX = tx;
		lastY = ty;
	}
}

// Covers each cell of the row once, by four where possible and else by one, which is also told
// whether its cell is open. With a single blocked cell at column 10, columns 2 to 5 go together, 6
// to 11 singly, and 12 starts a new four.
template<class Four, class One>
void AirGrid::EachCellOfRow(int y, Four &&four, One &&one) const
{
	const bool innerRow = y >= 2 && y <= YCELLS - 3;
	// The limits are tested first, so BlockedAround is never asked about a cell near the edge.
	auto open = [this, innerRow, y](int x) { return innerRow && x >= 2 && x <= XCELLS - 3 && !BlockedAround(y, x); };
	for (int x = 0; x < XCELLS;)
	{
		// Open at x and x + 3: no blocked cell in columns x - 1 to x + 4, so none around
		// all four.
		if (x + 3 <= XCELLS - 3 && open(x) && open(x + 3))
		{
			four(x);
			x += 4;
		}
		else
		{
			one(x, open(x));
			++x;
		}
	}
}

// Fills one row of blurred velocity and pressure. The outermost rows and columns lend nothing to
// their neighbours, hence the limits of YCELLS - 2 and XCELLS - 2.
void AirGrid::BlurRow(int y, float *bx, float *by, float *bp) const
{
	// Most cells lie away from the edge with no blocked cell around: then no neighbour
	// is refused, and the sums need no test per neighbour.
	EachCellOfRow(
		y, [&](int x) { BlurFour(kernel, y, x, velocityX, velocityY, pressure, bx, by, bp); },
		[&](int x, bool open) {
			if (open)
				Blur<true>(kernel, y, x, YCELLS - 2, XCELLS - 2, [](int, int) { return false; }, velocityX, velocityY,
					pressure, bx[x], by[x], bp[x]);
			else
				Blur(kernel, y, x, YCELLS - 2, XCELLS - 2, [this](int cy, int cx) { return Blocked(cy, cx); },
					velocityX, velocityY, pressure, bx[x], by[x], bp[x]);
		});
}

// Reads only the current maps and writes only the next ones, since later rows still need the old
// values of this one. Pressure is blurred but not carried along.
void AirGrid::SmoothAndAdvect()
{
	for (int y = 0; y < YCELLS; ++y)
	{
		float blurredX[XCELLS];
		float blurredY[XCELLS];
		float blurredP[XCELLS];
		BlurRow(y, blurredX, blurredY, blurredP);
		for (int x = 0; x < XCELLS; ++x)
		{
			const float bx = blurredX[x];
			const float by = blurredY[x];
			const float bp = blurredP[x];

			float px;
			float py;
			TraceBack(x, y, bx, by, px, py);
			float newX = bx;
			float newY = by;
			const int ix = int(px);
			const int iy = int(py);
			// A blocked cell, or one whose source lies near the edge, keeps the plain blurred
			// velocity. The limits also leave room for the extra row and column Bilinear reads.
			if (!Blocked(y, x) && ix >= 2 && ix <= XCELLS - 3 && iy >= 2 && iy <= YCELLS - 3)
			{
				// Blurred 4 and upstream 10 give 2.8 + 3 = 5.8.
				newX = 0.7f * bx + 0.3f * Bilinear(velocityX, px, py);
				newY = 0.7f * by + 0.3f * Bilinear(velocityY, px, py);
			}
			// Added before the clamp and the modes, so a fan cannot exceed 256 and has no effect
			// in modes 2 and 3.
			if (walls[y][x] == WL_FAN)
			{
				newX += fanVelocityX[y][x];
				newY += fanVelocityY[y][x];
			}
			newX = std::clamp(newX, -256.0f, 256.0f);
			newY = std::clamp(newY, -256.0f, 256.0f);
			float newP = std::clamp(bp, -256.0f, 256.0f);
			if (airMode == 1 || airMode == 3)
				newP = 0.0f;
			if (airMode == 2 || airMode == 3)
			{
				newX = 0.0f;
				newY = 0.0f;
			}
			nextVelocityX[y][x] = newX;
			nextVelocityY[y][x] = newY;
			nextPressure[y][x] = newP;
		}
	}
}

// Works out the new heat in the next map while the current one stays unchanged. velocityY,
// however, is altered in place, so cells further on blur values already pushed; changing the order
// of the loops changes the result.
void AirGrid::UpdateAmbientHeat()
{
	for (int y = 0; y < YCELLS; ++y)
	{
		// The border is held at the outside temperature, two cells deep at the low end and three
		// at the high end, matching the narrower blur limits below.
		for (int x : { 0, 1, XCELLS - 3, XCELLS - 2, XCELLS - 1 })
			ambientHeatMap[y][x] = ambientAirTemperature;
	}
	for (int x = 0; x < XCELLS; ++x)
	{
		for (int y : { 0, 1, YCELLS - 3, YCELLS - 2, YCELLS - 1 })
			ambientHeatMap[y][x] = ambientAirTemperature;
	}

	const bool buoyancy = simulation->gravityMode == 0;
	for (int y = 0; y < YCELLS; ++y)
	{
		for (int x = 0; x < XCELLS; ++x)
		{
			float bh;
			float bx;
			float by;
			Blur(kernel, y, x, YCELLS - 3, XCELLS - 3, [this](int cy, int cx) { return HeatBlocked(cy, cx); },
				ambientHeatMap, velocityX, velocityY, bh, bx, by);

			// No walk along the path here, unlike TraceBack: walls count only at the four cells
			// around the source.
			const float px = float(x) - 0.7f * bx;
			const float py = float(y) - 0.7f * by;
			const int i = int(px);
			const int j = int(py);
			if (i >= 2 && i <= XCELLS - 4 && j >= 2 && j <= YCELLS - 4)
			{
				// A heat-blocked corner lends the blurred value, not its own.
				auto corner = [&](int cy, int cx) { return HeatBlocked(cy, cx) ? bh : ambientHeatMap[cy][cx]; };
				const float tx = px - float(i);
				const float ty = py - float(j);
				const float sample = corner(j, i) * (1.0f - tx) * (1.0f - ty) + corner(j, i + 1) * tx * (1.0f - ty) +
					corner(j + 1, i) * (1.0f - tx) * ty + corner(j + 1, i + 1) * tx * ty;
				bh = 0.7f * bh + 0.3f * sample;
			}

			if (buoyancy && y > 0)
			{
				// A cell at 300 with 400 in the row before it gets 100 * 0.00002 = 0.002 taken
				// from velocityY, which pushes towards that row.
				const float rise = ambientHeatMap[y - 1][x] - ambientHeatMap[y][x];
				if (rise > 0.0f && !HeatBlocked(y - 1, x))
					velocityY[y][x] -= rise * 0.00002f;
			}
			nextAmbientHeatMap[y][x] = bh;
		}
	}
	CopyMap(ambientHeatMap, nextAmbientHeatMap);
}

// Turns the flow and the pressure round; ambient heat is left alone.
void AirGrid::Invert()
{
	for (int y = 0; y < YCELLS; ++y)
	{
		for (int x = 0; x < XCELLS; ++x)
		{
			velocityX[y][x] = -velocityX[y][x];
			velocityY[y][x] = -velocityY[y][x];
			pressure[y][x] = -pressure[y][x];
		}
	}
}

// Adds to whatever the block maps already hold; it does not clear them first.
void AirGrid::MarkParticleBlocking()
{
	const int last = std::min(simulation->highestIndex, NUM_PARTS - 1);
	for (int i = 0; i <= last; ++i)
	{
		const ParticleRecord &part = simulation->parts[i];
		const int type = part.type;
		if (!type)
			continue;
		int px = 0;
		int py = 0;
		// Loaded data may hold anything: a type or position that names no cell marks nothing.
		if (!IsElementNumber(type) || !PixelOf(part, px, py))
			continue;
		const int cx = px / CELL;
		const int cy = py / CELL;
		if (type == PT_TTAN)
		{
			airBlockMap[cy][cx] = 1;
			// Sets the bit that ends the count below, so one such particle does at once what eight
			// counted ones do together.
			heatBlockMap[cy][cx] = 8;
			continue;
		}
		bool counts;
		if (type == PT_HSWC && part.life != 10)
			counts = true;
		else
			counts = GlobalRandom().NextUInt() % 250 >= simulation->elements[type].HeatConduct;
		// Stops at 8: the eighth counted particle sets that bit, and later ones leave the cell as
		// it is, so the counter cannot overflow.
		if (counts && !(heatBlockMap[cy][cx] & 8))
			heatBlockMap[cy][cx]++;
	}
}
