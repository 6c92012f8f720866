// Rotating, flipping and nudging a save while it is placed. Particles and signs live on
// pixels, the cell maps on 4 x 4-pixel cells: the save keeps the pixel shift accumulated
// so far and moves its cell maps by a cell exactly when that shift crosses a cell edge.
#include <algorithm>
#include <cmath>

#include "save/GameSave.h"
#include "save/SaveNumbers.h"

namespace
{
constexpr int FanWall = 5;
constexpr Mat2 Identity{ 1, 0, 0, 1 };

float Round(float v)
{
	return std::floor(v + 0.5f);
}

// Where inside its cell a cell map is sampled on one axis, from the shift accumulated
// before this transform (T) and the one it adds (s), so that the maps move by a whole cell
// on the nudge that carries the shift across a cell edge.
float SampleOffset(float accumulated, float step)
{
	const int whole = int(accumulated);
	const int remainder = whole % CELL;
	if (step > 0)
		return remainder == 3 || (accumulated < 0 && remainder == 0) ? 5.6f : 1.6f;
	if (step < 0)
		return remainder == -3 || (accumulated > 0 && remainder == 0) ? -2.4f : 1.6f;
	return 1.6f;
}

// Also false for NaN, so nothing outside the range is ever converted to an int.
bool Inside(float x, float y, int width, int height)
{
	return x >= 0 && x < float(width) && y >= 0 && y < float(height);
}
}

CellMap<float> AllocateFloatRows(int width, int height)
{
	CellMap<float> map;
	map.Allocate(width, height);
	return map;
}

void GameSave::ApplyLinearMapSized(int newWidth, int newHeight, Mat2 m, Vec2 translate, Vec2 step)
{
	Decode();
	if (!decoded || !particles)
		return;

	newWidth = std::clamp(newWidth, 0, XRES);
	newHeight = std::clamp(newHeight, 0, YRES);
	const int newWidthCells = newWidth / CELL;
	const int newHeightCells = newHeight / CELL;

	CellMap<unsigned char> newWallMap;
	newWallMap.Allocate(newWidthCells, newHeightCells);
	CellMap<float> newFanX = AllocateFloatRows(newWidthCells, newHeightCells);
	CellMap<float> newFanY = AllocateFloatRows(newWidthCells, newHeightCells);
	CellMap<float> newPress = AllocateFloatRows(newWidthCells, newHeightCells);
	CellMap<float> newVx = AllocateFloatRows(newWidthCells, newHeightCells);
	CellMap<float> newVy = AllocateFloatRows(newWidthCells, newHeightCells);
	CellMap<float> newAmbient = AllocateFloatRows(newWidthCells, newHeightCells);

	for (Sign &sign : signs)
	{
		const Vec2 p = AddVectors(MultiplyMatrixVector(m, MakeVec2(float(sign.x), float(sign.y))), translate);
		const float x = Round(p.x);
		const float y = Round(p.y);
		if (Inside(x, y, newWidth, newHeight))
		{
			sign.x = int(x);
			sign.y = int(y);
		}
		else
		{
			sign.text.clear();
		}
	}

	// Particles stay inside the whole cells of the new size, the area the writer indexes,
	// even where the pixel size is not a multiple of the cell size.
	const int particleWidth = newWidthCells * CELL;
	const int particleHeight = newHeightCells * CELL;
	for (int k = 0; k < particleCount; ++k)
	{
		ParticleRecord &part = particles[k];
		if (!part.type)
			continue;
		const Vec2 p = AddVectors(MultiplyMatrixVector(m, MakeVec2(part.x, part.y)), translate);
		const float x = Round(p.x);
		const float y = Round(p.y);
		if (Inside(x, y, particleWidth, particleHeight))
		{
			part.x = x;
			part.y = y;
			const Vec2 velocity = MultiplyMatrixVector(m, MakeVec2(part.vx, part.vy));
			part.vx = velocity.x;
			part.vy = velocity.y;
		}
		else
		{
			part.type = 0;
		}
	}

	const float cx = SampleOffset(subCellShift.x, step.x);
	const float cy = SampleOffset(subCellShift.y, step.y);
	for (int y = 0; y < heightCells; ++y)
	{
		for (int x = 0; x < widthCells; ++x)
		{
			const Vec2 p = AddVectors(MultiplyMatrixVector(m, MakeVec2(float(x * CELL) + cx, float(y * CELL) + cy)), translate);
			const float targetX = p.x / CELL;
			const float targetY = p.y / CELL;
			if (!Inside(targetX, targetY, newWidthCells, newHeightCells))
				continue;
			const int nx = int(targetX);
			const int ny = int(targetY);
			const unsigned char wall = wallMap[y][x];
			if (wall)
			{
				newWallMap[ny][nx] = wall;
				if (wall == FanWall)
				{
					const Vec2 fan = MultiplyMatrixVector(m, MakeVec2(fanVelocityX[y][x], fanVelocityY[y][x]));
					newFanX[ny][nx] = fan.x;
					newFanY[ny][nx] = fan.y;
				}
			}
			newPress[ny][nx] = pressMap[y][x];
			newVx[ny][nx] = vxMap[y][x];
			newVy[ny][nx] = vyMap[y][x];
			newAmbient[ny][nx] = ambientMap[y][x];
		}
	}

	subCellShift = AddVectors(MultiplyMatrixVector(m, subCellShift), step);

	widthCells = newWidthCells;
	heightCells = newHeightCells;
	wallMap = std::move(newWallMap);
	fanVelocityX = std::move(newFanX);
	fanVelocityY = std::move(newFanY);
	pressMap = std::move(newPress);
	vxMap = std::move(newVx);
	vyMap = std::move(newVy);
	ambientMap = std::move(newAmbient);
}

void GameSave::ApplyLinearMap(Mat2 m, Vec2 t)
{
	Decode();
	if (!decoded || !particles)
		return;
	const float right = float(widthCells * CELL - 1);
	const float bottom = float(heightCells * CELL - 1);
	const Vec2 corners[] = { { 0, 0 }, { right, 0 }, { 0, bottom }, { right, bottom } };
	Vec2 low = MultiplyMatrixVector(m, corners[0]);
	Vec2 high = low;
	for (const Vec2 &corner : corners)
	{
		const Vec2 p = MultiplyMatrixVector(m, corner);
		low = { std::min(low.x, p.x), std::min(low.y, p.y) };
		high = { std::max(high.x, p.x), std::max(high.y, p.y) };
	}
	const Vec2 topLeft{ Round(low.x), Round(low.y) };
	const Vec2 bottomRight{ Round(high.x), Round(high.y) };
	ApplyLinearMapSized(TruncateToInt(bottomRight.x + 1 - topLeft.x), TruncateToInt(bottomRight.y + 1 - topLeft.y), m,
		SubtractVectors(t, topLeft), t);
}

Vec2 GameSave::Offset(Vec2 v)
{
	Decode();
	if (!decoded || !particles)
		return { 0, 0 };
	float minX = 0, minY = 0, maxX = 0, maxY = 0;
	auto include = [&](float x, float y) {
		const float px = Round(x + v.x);
		const float py = Round(y + v.y);
		minX = std::min(minX, px);
		minY = std::min(minY, py);
		maxX = std::max(maxX, px);
		maxY = std::max(maxY, py);
	};
	for (const Sign &sign : signs)
		include(float(sign.x), float(sign.y));
	for (int k = 0; k < particleCount; ++k)
		if (particles[k].type)
			include(particles[k].x, particles[k].y);

	// Growth beyond the field is refused below, so saturating the far-off cases is enough.
	const long long backX = (long long)TruncateToInt(maxX / CELL) + 1;
	const long long backY = (long long)TruncateToInt(maxY / CELL) + 1;
	long long frontGrowX = minX < 0 ? TruncateToInt(-std::floor(minX / CELL)) : 0;
	long long frontGrowY = minY < 0 ? TruncateToInt(-std::floor(minY / CELL)) : 0;
	long long backGrowX = backX > widthCells ? backX - widthCells : 0;
	long long backGrowY = backY > heightCells ? backY - heightCells : 0;
	if ((widthCells + frontGrowX + backGrowX) * CELL > XRES)
		frontGrowX = backGrowX = 0;
	if ((heightCells + frontGrowY + backGrowY) * CELL > YRES)
		frontGrowY = backGrowY = 0;

	const Vec2 front{ float(frontGrowX * CELL), float(frontGrowY * CELL) };
	ApplyLinearMapSized(int((widthCells + frontGrowX + backGrowX) * CELL), int((heightCells + frontGrowY + backGrowY) * CELL),
		Identity, AddVectors(v, front), v);
	return SubtractVectors(MakeVec2(float(backGrowX * CELL), float(backGrowY * CELL)), front);
}
