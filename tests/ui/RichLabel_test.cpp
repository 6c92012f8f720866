/*
 * Checks how a label turns text with marked regions into shown text and a list of regions, and
 * what a click on those regions opens. The fixture puts the label in a shown window and has an
 * opener write down the addresses it receives, so a test can follow a click from the pixel to the
 * address. The parse tests need no engine and look at the label's text and regions alone. Indices
 * count the characters of the shown text, colour escapes included.
 */
#include "UiTestHelpers.h"

#include "core/StandInOpener.h"
#include "ui/RichLabel.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The rich label lies at (10, 10) in a window at (100, 100); a stand-in opener records
// what the label opens.
class UiRichLabelTest : public uitest::EngineTest
{
protected:
	std::string directory;
	std::unique_ptr<StandInOpener> opener;
	ui::Window *window = nullptr;
	ui::RichLabel *label = nullptr;

	void SetUp() override
	{
		EngineTest::SetUp();
		// mkdtemp writes the final name over the X's, so this must be an array and not a pointer
		// to a literal.
		char pattern[] = "/tmp/velmora_richlabel_XXXXXX";
		ASSERT_NE(mkdtemp(pattern), nullptr);
		directory = pattern;
		opener = std::make_unique<StandInOpener>(directory);
		window = Own(new ui::Window(ui::XY(100, 100), ui::XY(400, 100)));
		label = new ui::RichLabel(ui::XY(10, 10), ui::XY(380, 16), String());
		window->AddComponent(label);
		Show(window);
	}

	void TearDown() override
	{
		// The opener goes before the directory it was given is removed.
		opener.reset();
		std::system(("rm -rf " + directory).c_str());
		EngineTest::TearDown();
	}

	// A press on the left edge of the shown character at the index.
	void PressOnCharacter(int index, unsigned button = 1)
	{
		// The label's corner is at 110 on the surface, 100 from the window and 10 from the label.
		// The width of the text before the index then leads to the character's left edge.
		const int x = 110 + label->TextPosition.x + Canvas::TextWidth(label->displayText.substr(0, index));
		Click(x, 110 + label->TextPosition.y + 3, button);
	}
};

// The end is one past the region's last character, and the data is written as UTF-8.
struct RegionCase
{
	int start, end, action;
	const char *data;
};

void ExpectRegions(const ui::RichLabel &label, const std::vector<RegionCase> &expected)
{
	// Stops here if the counts differ, since the loop would otherwise index past the label's
	// regions.
	ASSERT_EQ(label.regions.size(), expected.size()) << label.textSource.EncodeUtf8();
	for (std::size_t i = 0; i < expected.size(); ++i)
	{
		EXPECT_EQ(label.regions[i].start, expected[i].start) << i;
		EXPECT_EQ(label.regions[i].end, expected[i].end) << i;
		EXPECT_EQ(label.regions[i].action, expected[i].action) << i;
		EXPECT_EQ(label.regions[i].actionData, String(ByteString(expected[i].data).DecodeUtf8(true))) << i;
	}
}

TEST_F(UiRichLabelTest, ALinkOpensOnItsTextAndTheCharacterJustAfterIt)
{
	label->ChangeText("Visit {a:https://velmora.invalid/page?a=1&b=2|our page} now");
	EXPECT_EQ(label->ShownText(), String("Visit our page now"));
	EXPECT_EQ(label->CurrentText(), String("Visit {a:https://velmora.invalid/page?a=1&b=2|our page} now"));
	// "Visit " has 6 characters and "our page" has 8, which gives 6 to 14.
	ExpectRegions(*label, { {6, 14, 'a', "https://velmora.invalid/page?a=1&b=2"} });
	struct Case
	{
		int index;
		unsigned button;
		bool opens;
	};
	const Case cases[] = { {5, 1, false}, {6, 1, true}, {10, 3, true}, {13, 2, true}, {14, 1, true}, {15, 1, false},
		{0, 1, false} };
	// The opener's record is not cleared between presses, so the expected text grows with each one
	// that opens.
	std::string expected;
	for (const Case &c : cases)
	{
		PressOnCharacter(c.index, c.button);
		if (c.opens)
			expected += "[https://velmora.invalid/page?a=1&b=2]\n";
		EXPECT_EQ(opener->Opened(), expected) << "press on index " << c.index;
	}
}

TEST_F(UiRichLabelTest, NestedRegionsEndWhereTheirOwnTextEndsAndTheInnerOneOpensFirst)
{
	label->ChangeText("{a:http://x.invalid/|ab{a:http://y.invalid/|cd}}");
	EXPECT_EQ(label->ShownText(), String("abcd"));
	// The inner region closes first and so comes first in the list. The outer one ends at 2,
	// before the inner text, although its closing brace comes later.
	ExpectRegions(*label, { {2, 4, 'a', "http://y.invalid/"}, {0, 2, 'a', "http://x.invalid/"} });
	// Index 2 is the first character of the inner link and also the one just after the outer
	// link's text. Both therefore open, in list order.
	PressOnCharacter(2);
	EXPECT_EQ(opener->Opened(), "[http://y.invalid/]\n[http://x.invalid/]\n");
}

TEST_F(UiRichLabelTest, OnlyWebAddressesOfLinkRegionsReachTheOpener)
{
	const char *refused[] = { "{a:file:///etc/passwd|x}", "{a:-x|x}", "{a:--help|x}", "{a:javascript:alert(1)|x}",
		"{a:httpx://velmora.invalid|x}", "{a:|x}", "{b:https://velmora.invalid/|x}", "{a:http:|x}" };
	for (const char *text : refused)
	{
		label->ChangeText(ByteString(text).DecodeUtf8(true));
		// Each text does yield a region, so it is the click that refuses the address and not the
		// parser.
		ASSERT_EQ(label->regions.size(), 1u) << text;
		PressOnCharacter(0);
	}
	EXPECT_EQ(opener->Opened(), "");
	// The scheme is accepted in capitals, and the blank does not split the address in two.
	label->ChangeText("{a:HTTPS://velmora.invalid/ x|x}");
	PressOnCharacter(0);
	EXPECT_EQ(opener->Opened(), "[HTTPS://velmora.invalid/ x]\n") << "one word, whatever it holds";
}

TEST_F(UiRichLabelTest, BadNotationShowsTheErrorInRedWithoutLinks)
{
	struct Case
	{
		const char *text, *message;
	};
	const Case cases[] = {
		{"a}", "Unexpected '}'"},
		{"{a:x|b}}", "Unexpected '}'"},
		{"{ab:x|y}", "Expected ':'"},
		{"{a", "Unclosed region"},
		{"{", "Unclosed region"},
		{"{a:x", "Unclosed region"},
		{"{a:x|text", "Unclosed region"},
		{"{a:x|{b:y|z}", "Unclosed region"},
	};
	for (const Case &c : cases)
	{
		// Starts from a good text with one region, so that a region left over from it would be
		// noticed after the bad one.
		label->ChangeText("{a:http://x.invalid/|fine}");
		ASSERT_EQ(label->regions.size(), 1u);
		ASSERT_TRUE(label->TextParsed());
		label->ChangeText(ByteString(c.text).DecodeUtf8(true));
		EXPECT_FALSE(label->TextParsed()) << c.text;
		// The text begins with the escape character 8 and the letter r, which turns it red. As r
		// is not a hex digit, the C++ escape ends before it.
		EXPECT_EQ(label->ShownText().EncodeUtf8(), std::string("\x08r[Parse exception: ") + c.message + "]") << c.text;
		EXPECT_TRUE(label->regions.empty()) << c.text;
		EXPECT_EQ(label->CurrentText().EncodeUtf8(), c.text);
	}
	Fill(0);
	label->Paint(ui::XY(110, 110));
	// Pixels with no green or blue do not count as another colour, so darker reds at the edges of
	// letters pass.
	int red = 0, other = 0;
	for (int y = 100; y < 140; ++y)
		for (int x = 100; x < 500; ++x)
			if (At(x, y) == 0xFF0000u)
				++red;
			else if (At(x, y) != 0)
				other += (At(x, y) & 0xFFFF) != 0;
	EXPECT_GT(red, 50);
	EXPECT_EQ(other, 0) << "nothing of the text is drawn in another colour";
	ui::RichLabel made(ui::XY(0, 0), ui::XY(100, 16), "}");
	EXPECT_EQ(made.ShownText().EncodeUtf8(), "\x08r[Parse exception: Unexpected '}']") << "nor from the constructor";
	EXPECT_FALSE(made.TextParsed());
	made.ChangeText("fine again");
	EXPECT_TRUE(made.TextParsed());
}

TEST(UiRichLabelParse, AtMost256RegionsMayBeOpenAtOnce)
{
	// Builds depth openings, the word "deep" and as many closing braces. For depth 2 that is
	// "{a:x|{a:x|deep}}".
	auto nested = [](int depth) {
		String text;
		for (int i = 0; i < depth; ++i)
			text.append(String("{a:x|"));
		text.append(String("deep"));
		text.append(String(depth, U'}'));
		return text;
	};
	ui::RichLabel label(ui::XY(0, 0), ui::XY(100, 16), nested(256));
	EXPECT_EQ(label.ShownText(), String("deep"));
	ASSERT_EQ(label.regions.size(), 256u);
	// The innermost region closes first and owns the four letters of "deep". The outermost closes
	// last and has no text of its own.
	EXPECT_EQ(label.regions.front().end, 4);
	EXPECT_EQ(label.regions.back().end, 0) << "the outer regions own no text";
	// One level more fails the whole text, and the 256 regions from before are dropped with it.
	label.ChangeText(nested(257));
	EXPECT_EQ(label.ShownText().EncodeUtf8(), "\x08r[Parse exception: Too many nested regions]");
	EXPECT_TRUE(label.regions.empty());
}

TEST(UiRichLabelParse, PlainTextEscapesAndForeignCharactersPassUnchanged)
{
	struct Case
	{
		String source, shown;
		std::vector<RegionCase> regions;
	};
	// The data runs up to the first '|', so braces and colons in it are plain text, and so is a
	// later '|' in the shown part. The action may be any single character, even a colon or one
	// outside ASCII, and both data and text may be empty.
	const Case cases[] = {
		{String(), String(), {}},
		// U+017B and U+017D share their low byte with the braces.
		{String(U"\u017B\u00e9\u017D\U0001F600"), String(U"\u017B\u00e9\u017D\U0001F600"), {}},
		{String("\x08gab{a:http://x|cd}"), String("\x08gabcd"), { {4, 6, 'a', "http://x"} }},
		{String(U"{\u00e9:a{b}:|z|x}"), String("z|x"), { {0, 3, 0xe9, "a{b}:"} }},
		{String("{a:x|}"), String(), { {0, 0, 'a', "x"} }},
		{String("{::|}"), String(), { {0, 0, ':', ""} }},
	};
	for (const Case &c : cases)
	{
		ui::RichLabel label(ui::XY(0, 0), ui::XY(100, 16), c.source);
		EXPECT_EQ(label.ShownText(), c.shown) << c.source.EncodeUtf8();
		ExpectRegions(label, c.regions);
	}
}

TEST_F(UiRichLabelTest, ALinkAfterAColourEscapeOpensOnItsOwnCharacters)
{
	label->ChangeText("\x08gab{a:http://x.invalid/|cd}");
	PressOnCharacter(3); // b: the escape counts as two
	EXPECT_EQ(opener->Opened(), "");
	// The shown text is the escape at 0 and 1, then a, b, c and d at 2 to 5. Index 3 is just
	// before the link, which spans 4 to 6.
	PressOnCharacter(5);
	EXPECT_EQ(opener->Opened(), "[http://x.invalid/]\n");
}

TEST_F(UiRichLabelTest, TextIsDrawnCentredInTheNormalTextColour)
{
	// 10, 200 and 30 are 0x0A, 0xC8 and 0x1E, the colour looked for below.
	label->Style.TextNormal = ui::Colour(10, 200, 30);
	label->ChangeText("{a:http://x.invalid/|MMM}");
	Fill(0);
	label->Paint(ui::XY(110, 110));
	int coloured = 0, left = 400, right = 0;
	for (int y = 110; y < 126; ++y)
		for (int x = 110; x < 490; ++x)
			if (At(x, y) == 0x0AC81Eu)
			{
				++coloured;
				left = std::min(left, x);
				right = std::max(right, x);
			}
	EXPECT_GT(coloured, 20);
	// The label starts at 110 and is 380 wide, so its middle is at 300. The tolerance leaves room
	// for the blank columns around the letters.
	EXPECT_NEAR((left + right) / 2, 110 + 190, 3);
}
}
