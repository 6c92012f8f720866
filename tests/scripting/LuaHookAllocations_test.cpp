// The element hooks run inside the particle loop and the particle drawing: with or
// without a Lua function registered, they make no heap allocation of their own.
#include "support/HeapCount.h"

#include "LuaHostTestSupport.h"
#include "graphics/Renderer.h"
#include "records/ElementNumbers.h"

namespace
{
using LuaHookAllocations = LuaHostTest;

TEST_F(LuaHookAllocations, HookedParticlesAllocateNothing)
{
	for (int x = 10; x < 200; ++x)
	{
		Sim().CreateParticle(-1, x, 100, PT_METL, -1);
		Sim().CreateParticle(-1, x, 200, PT_BRCK, -1);
	}
	Renderer &renderer = *Model().CurrentRenderer();
	auto pass = [&] {
		LuaScriptInterface::ResetTimeout();
		const long long before = heapAllocations.load();
		Sim().UpdateParticleRange(0, NUM_PARTS);
		renderer.DrawParticles();
		return heapAllocations.load() - before;
	};
	pass();
	EXPECT_EQ(pass(), 0) << "no Lua function";
	ASSERT_EQ(Run("n = 0 vlm.element_func(function(i, x, y) n = n + 1 end, vlm.element('metl')) "
				  "vlm.element_func(function() return false end, vlm.element('brck'), 2) "
				  "vlm.graphics_func(function(i, r, g, b) return 0, 1, 255, r, g, b end, vlm.element('brck'))"),
		"");
	pass();
	EXPECT_EQ(pass(), 0) << "Lua update and graphics functions";
	EXPECT_EQ(Eval("n"), "380");
}
}
