// The icons, each a stack of private-use glyphs in fixed colours.
#include "graphics/Canvas.h"

#include "core/String.h"

namespace
{
struct IconColour
{
	int r, g, b;
};

struct IconLayer
{
	int glyph;
	IconColour normal;
	IconColour inverted;
};

struct IconRecipe
{
	int dx, dy;
	int layerCount;
	IconLayer layers[3];
};

constexpr IconColour White = { 255, 255, 255 };
constexpr IconColour Black = { 0, 0, 0 };

constexpr IconLayer Plain(int glyph)
{
	return { glyph, White, Black };
}

constexpr IconLayer Same(int glyph, IconColour colour)
{
	return { glyph, colour, colour };
}

// Indexed by IconId; the drawing position is (x + dx, y + dy).
constexpr IconRecipe Icons[] = {
	/* IconNone */ { 0, -1, 1, { Plain('t') } },
	/* IconOpen */ { 0, -1, 1, { Plain(0xE001) } },
	/* IconReload */ { 0, -1, 1, { Plain(0xE011) } },
	/* IconSave */ { 0, -1, 1, { Plain(0xE002) } },
	/* IconVoteUp: drawn with its text below */ { -11, 0, 1, { { 0xE04B, { 0, 187, 18 }, { 0, 100, 0 } } } },
	/* IconVoteDown */ { 0, -1, 1, { { 0xE04A, { 187, 40, 0 }, { 100, 10, 0 } } } },
	/* IconTag */ { 0, -1, 1, { Plain(0xE003) } },
	/* IconNew */ { 0, -1, 1, { Plain(0xE012) } },
	/* IconLogin */ { 0, 0, 1, { Plain(0xE004) } },
	/* IconRenderOptions: see below */ { 0, 0, 3, { Same(0xE058, { 255, 0, 0 }), Same(0xE059, { 0, 255, 0 }), Same(0xE05A, { 0, 0, 255 }) } },
	/* IconSimOptions */ { 0, 0, 1, { Plain(0xE04F) } },
	/* IconPause */ { 0, -1, 1, { Plain(0xE010) } },
	/* IconVoteSort */ { 0, -1, 3, { { 0xE029, { 144, 48, 32 }, { 44, 48, 32 } }, { 0xE028, { 32, 144, 32 }, { 32, 44, 32 } }, { 0xE027, White, { 128, 128, 128 } } } },
	/* IconDateSort */ { 0, -1, 1, { { 0xE026, White, { 32, 32, 32 } } } },
	/* IconMyOwn */ { 0, -1, 2, { Same(0xE014, { 192, 160, 64 }), { 0xE013, White, { 32, 32, 32 } } } },
	/* IconFavourite */ { 0, -1, 1, { { 0xE04C, { 192, 160, 64 }, { 100, 80, 32 } } } },
	/* IconSearch */ { 0, -1, 2, { Same(0xE00E, { 30, 30, 180 }), Same(0xE00F, White) } },
	/* IconDelete */ { 0, -1, 2, { Same(0xE006, { 159, 47, 31 }), Plain(0xE005) } },
	/* IconAdd */ { 0, -1, 2, { Same(0xE006, { 32, 144, 32 }), Plain(0xE009) } },
	/* IconReport */ { 0, -1, 1, { { 0xE063, { 255, 255, 0 }, { 140, 140, 0 } } } },
	/* IconUsername */ { 0, -1, 2, { Same(0xE00B, { 32, 64, 128 }), Plain(0xE00A) } },
	/* IconPassword */ { 0, -1, 2, { Same(0xE00C, { 160, 144, 32 }), Plain(0xE004) } },
	/* IconClose */ { 0, -1, 1, { { 0xE02A, { 230, 230, 230 }, { 20, 20, 20 } } } },
	/* IconEffect */ { 1, -1, 1, { Same(0xE061, { 255, 255, 160 }) } },
	/* IconFire */ { 1, 0, 2, { Same(0xE01B, { 255, 0, 0 }), Same(0xE01C, { 255, 255, 64 }) } },
	/* IconGlow */ { 1, -1, 1, { Same(0xE05F, { 200, 255, 255 }) } },
	/* IconBlur */ { 1, -1, 1, { { 0xE044, { 100, 150, 255 }, { 50, 70, 180 } } } },
	/* IconBlob */ { 1, -1, 1, { { 0xE03F, { 55, 255, 55 }, { 55, 180, 55 } } } },
	/* IconBasic */ { 1, 0, 1, { { 0xE05B, { 255, 255, 200 }, { 50, 50, 0 } } } },
	/* IconAltAir */ { 1, 0, 2, { { 0xE054, { 255, 55, 55 }, { 180, 55, 55 } }, { 0xE055, { 55, 255, 55 }, { 55, 180, 55 } } } },
	/* IconPressure */ { 1, 0, 1, { { 0xE019, { 255, 212, 32 }, { 180, 160, 16 } } } },
	/* IconVelocity */ { 1, -1, 1, { Same(0xE018, { 128, 160, 255 }) } },
	/* IconParticles */ { 1, -1, 1, { Same(0xE05E, White) } },
	/* IconPersistent */ { 1, 0, 1, { { 0xE01A, { 212, 212, 212 }, { 20, 20, 20 } } } },
	/* IconHeat */ { 3, -1, 2, { Same(0xE03E, { 255, 0, 0 }), Plain(0xE03D) } },
	/* IconLife */ { 0, 0, 1, { Plain(0xE060) } },
	/* IconHeatGradient */ { 1, 0, 1, { { 0xE053, { 205, 50, 205 }, { 255, 50, 255 } } } },
};
static_assert(sizeof(Icons) / sizeof(Icons[0]) == IconHeatGradient + 1);
}

void Canvas::PaintIcon(int x, int y, IconId icon, int alpha, bool inverted)
{
	const int id = (icon < IconNone || icon > IconHeatGradient) ? IconNone : int(icon);
	const IconRecipe &recipe = Icons[id];
	// The three colour discs of the render options add up to white on dark buttons.
	const bool additive = id == IconRenderOptions && !inverted;
	for (int i = 0; i < recipe.layerCount; ++i)
	{
		const IconLayer &layer = recipe.layers[i];
		const IconColour &c = inverted ? layer.inverted : layer.normal;
		if (additive)
			DrawGlyphAdditive(x + recipe.dx, y + recipe.dy, layer.glyph, c.r, c.g, c.b, alpha);
		else
			DrawGlyph(x + recipe.dx, y + recipe.dy, layer.glyph, c.r, c.g, c.b, alpha);
	}
	if (id == IconVoteUp)
	{
		const IconColour &c = inverted ? recipe.layers[0].inverted : recipe.layers[0].normal;
		static const String vote("Vote");
		DrawText(x + 2, y, vote, c.r, c.g, c.b, alpha);
	}
}
