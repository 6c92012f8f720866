// The game view's painting and what it keeps over time: the tick's fades, the heads-up
// texts, the log lines, the three tips, the introduction, screenshots and recording.
#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "client/Client.h"
#include "core/Composer.h"
#include "core/ImageEncoders.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "graphics/Canvas.h"
#include "graphics/Renderer.h"
#include "simulation/Element.h"
#include "records/ElementNumbers.h"
#include "ui/ConfirmPrompt.h"
#include "ui/Engine.h"

namespace
{
// Paints the game view frame by frame and ages what it shows. OnTick moves the fades and the intro
// counter, OnDraw paints field, previews, log, heads-up texts and tips in a fixed order, and the
// notifications in between fill the log and the tips. Captures are taken in the middle of OnDraw,
// before this frame's log, heads-up texts and tips are drawn. Screenshots and recorded frames
// share one path through WriteNumberedFile, which looks for an unused numbered name.
constexpr int H = WINDOWH;
constexpr int FullTip = 120;
constexpr int LogShown = 20;
// PaintLog takes 3 off per painted frame, so a line is drawn for 200 frames: 116 at full alpha,
// then 84 in which its remaining life is the alpha itself.
constexpr int LogLife = 600;

bool IsElementIn(int type, std::initializer_list<int> types)
{
	return std::find(types.begin(), types.end(), type) != types.end();
}

// Alpha of a tip or the intro at that strength: five steps per unit, full from 52 on.
int FadeAlpha(int strength)
{
	return strength < 52 ? strength * 5 : 255;
}

// The text ends at rightX + 4 whatever its width, with 4 pixels of box on either side. With rightX
// 592 and a width of 100, the box covers x 492 to 599 and the text starts at 496.
void DrawBoxedText(Canvas &g, int rightX, int y, const String &text, int boxHeight, int boxAlpha, int r, int gr,
	int b, int textAlpha)
{
	const int w = Canvas::TextWidth(text);
	g.FillRect(rightX - w, y - 4, w + 8, boxHeight, 0, 0, 0, boxAlpha);
	g.DrawText(rightX + 4 - w, y, text, r, gr, b, textAlpha);
}

// Indexed by the tmp of a FILT particle, so the order is fixed; ComposeSampleText checks for 0 to
// 28 to match these 29 names.
const char *const FilterModes[] = {"set colour", "AND", "OR", "subtract colour", "red shift", "blue shift",
	"no effect", "XOR", "NOT", "old QRTZ scattering", "variable red shift", "variable blue shift", "integer adder",
	"integer subtract", "integer multiplication", "integer division", "integer exponential", "integer logarithm",
	"float adder", "float subtract", "float multiplication", "float division", "float exponential",
	"float logarithm", "float power", "float cos", "float sin", "integer sqrt", "float sqrt"};
}

StringComposer GameView::FixedComposer()
{
	StringComposer text;
	text.flags = std::ios_base::fixed;
	text.precision = 2;
	return text;
}

void GameView::RequestScreenshot()
{
	screenshotRequested = true;
}

void GameView::NotifyLogLineAdded(GameModel *, String line)
{
	shownLog.push_front(LogEntry{std::move(line), LogLife});
	if (shownLog.size() > std::size_t(LogShown))
		shownLog.pop_back();
}

void GameView::NotifyInfoTipTextChanged(GameModel *sender)
{
	infoTip.text = sender->InfoTip();
	infoTip.fade = FullTip;
}

void GameView::ReportToLog(String line)
{
	if (model)
		model->AddLogLine(std::move(line), true);
	else
		NotifyLogLineAdded(nullptr, std::move(line));
}

void GameView::DisplayTooltip(ui::XY position, String text)
{
	if (position.y < H - 16)
	{
		buttonTip.text = text;
		buttonTip.requested = true;
		const int x = WINDOWW - Canvas::TextWidth(text) - 27;
		int y = H - 50;
		// A component in the rightmost 16 columns gets its tip at its own height if position.y is
		// less than H - 52; otherwise the common row H - 50 is used. PaintTips compares with that
		// row to choose the outlined style.
		if (position.x >= WINDOWW - 16 && position.y + 3 + 9 < H - 40)
			y = position.y + 3;
		buttonTip.position = ui::XY(x, y);
	}
	else if (selectMode == 0 || selectMode == 4)
	{
		toolTip.text = std::move(text);
		toolTip.requested = true;
	}
}

// A request lasts for one tick and has to be renewed by DisplayTooltip, or the tip starts to sink.
// With dt 1 it climbs by 2 and sinks by 1, so it goes from 0 to 120 in 60 ticks and back in 120.
// The minimum step of 1 keeps it moving when int(dt) is 0.
void GameView::FadeTip(Tip &tip, float dt, bool keepStrong)
{
	if (tip.requested || keepStrong)
	{
		tip.requested = false;
		if (tip.fade <= FullTip - 1)
			tip.fade = std::min(FullTip, tip.fade + std::max(1, int(2 * dt)));
	}
	else if (tip.fade > 0)
		tip.fade = std::max(0, tip.fade - std::max(1, int(dt)));
}

void GameView::OnTick(float dt)
{
	if (selectMode == 4 && !placeSaveThumbnail)
		selectMode = 0;
	TickInput();
	if (introCounter)
	{
		const int whole = int(dt);
		// The step stays between 1 and 5, so one long tick cannot end the intro at a stroke. The
		// cast cuts the result down: 100 with dt 2.5 becomes 97.
		const float step = whole < 1 ? 1.0f : (whole > 4 ? 5.0f : dt);
		introCounter = std::max(0, int(float(introCounter) - step));
	}
	if (infoTip.fade > 0)
		infoTip.fade = std::max(0, infoTip.fade - std::max(1, int(dt)));
	const bool selecting = selectMode >= 1 && selectMode <= 3;
	FadeTip(toolTip, dt, selecting);
	FadeTip(buttonTip, dt, selecting);
	AdvanceWorld();
}

// Counts up until a name is not taken, for example screenshot_000007.png when 0 to 6 exist. The
// counter is the caller's own and stays at the number found, so the next search does not start
// over. An empty result means that the lookup itself failed.
ByteString GameView::NextFreeName(const ByteString &prefix, int &counter, const ByteString &suffix)
{
	for (;; ++counter)
	{
		ByteStringComposer name;
		name.AppendByteString(prefix);
		name.fill = '0';
		name.width = 6;
		name.AppendInt(counter);
		name.width = 0;
		name.AppendByteString(suffix);
		ByteString path = name.ToString();
		std::error_code error;
		// Given an error code, exists does not throw, and a file that is simply missing sets no
		// error.
		const bool taken = std::filesystem::exists(std::filesystem::path(std::string(path)), error);
		if (error)
		{
			// The folder cannot be looked into: every further name would fail alike, and one
			// that may be taken is not to be written over.
			ReportToLog("Could not look for a free name at " + path.DecodeUtf8(true) + String(": ") +
				ByteString(error.message()).DecodeUtf8(true));
			return ByteString();
		}
		if (!taken)
			return path;
	}
}

// Moves the counter past the number used once the file is written. On failure, name tells the
// cases apart: it is empty if the search failed, which NextFreeName has logged, and set if there
// were no bytes or the write failed, which is left to the caller to report.
bool GameView::WriteNumberedFile(const std::vector<char> &bytes, const ByteString &prefix, int &counter,
	const ByteString &suffix, ByteString &name)
{
	name = NextFreeName(prefix, counter, suffix);
	if (name.empty() || bytes.empty() || Client::WriteBytesToFile(bytes, name) != 0)
		return false;
	++counter;
	return true;
}

ByteString GameView::WriteScreenshotFile(const std::vector<char> &bytes, const ByteString &suffix)
{
	ByteString name;
	return WriteNumberedFile(bytes, "screenshot_", screenshotCounter, suffix, name) ? name : ByteString();
}

void GameView::WriteCaptures()
{
	if (!screenshotRequested && !recording)
		return;
	std::unique_ptr<PixelImage> field(renderer->CaptureSimArea());
	// A name that could not be found is logged where it is looked for.
	ByteString name;
	if (screenshotRequested)
	{
		// Cleared before the attempt, so a failing write is reported once instead of being tried
		// again on the next frame.
		screenshotRequested = false;
		if (!WriteNumberedFile(EncodePng(*field), "screenshot_", screenshotCounter, ".png", name) && !name.empty())
			ReportToLog("Could not write the screenshot " + name.DecodeUtf8(true));
	}
	if (recording)
	{
		ByteStringComposer folder;
		folder.AppendCString("recordings/").AppendInt(recordingFolder).AppendCString("/frame_");
		if (!WriteNumberedFile(EncodePpm(*field), folder.ToString(), recordingFrameCounter, ".ppm", name) &&
			!name.empty())
			ReportToLog("Could not write the recorded frame " + name.DecodeUtf8(true));
	}
}

// Returns the folder number of the running recording, or 0 when none runs. Asking to start while
// one is running shows no prompt and gives the same number.
int GameView::SetRecording(bool record)
{
	if (!record)
	{
		recording = false;
		recordingFolder = 0;
		recordingFrameCounter = 0;
		return 0;
	}
	if (recording)
		return recordingFolder;
	if (!ConfirmPrompt::Blocking("Recording",
			"You're about to start recording all drawn frames. This will use a load of disk space.", "Confirm"))
		return 0;
	const int folder = int(std::time(nullptr));
	ByteStringComposer path;
	path.AppendCString("recordings/").AppendInt(folder);
	// The parent has to exist before the child. The results are not looked at here; the directory
	// check below decides.
	Client::CreateFolder("recordings");
	Client::CreateFolder(path.ToString());
	std::error_code error;
	if (!std::filesystem::is_directory(std::filesystem::path(std::string(path.ToString())), error))
	{
		// An existing folder is no error; a missing one would swallow every frame.
		ReportToLog("Could not make the folder " + path.ToString().DecodeUtf8(true) + String(", recording stays off"));
		return 0;
	}
	recordingFolder = folder;
	recordingFrameCounter = 0;
	recording = true;
	return folder;
}

void GameView::PaintLog()
{
	Canvas &g = *DrawingCanvas();
	int y = 364;
	for (auto entry = shownLog.begin(); entry != shownLog.end(); ++entry)
	{
		// Lines start with the same life and lose the same amount per frame, so those behind a
		// spent one are older and spent too. The loop must end after the erase, as the iterator is
		// no longer valid.
		if (entry->life <= 0)
		{
			shownLog.erase(entry, shownLog.end());
			break;
		}
		y -= 14;
		g.FillRect(17, y - 3, Canvas::TextWidth(entry->text) + 6, 14, 0, 0, 0, 100);
		g.DrawText(20, y, entry->text, 255, 255, 255, std::min(entry->life, 255));
		entry->life -= 3;
	}
}

bool GameView::CarriesWavelength(const PointSample &sample)
{
	const int t = sample.particle.type;
	return IsElementIn(t, {PT_PHOT, PT_BIZR, PT_BIZRG, PT_BIZRS, PT_FILT, PT_BRAY, PT_C5}) &&
		(sample.particle.ctype & 0x3FFFFFFF);
}

// Describes the sampled point, first match winning: particle, then wall, then empty space. Among
// particles the special cases come before the general one, which adds the ctype in brackets in
// debug mode. LAVA, PIPE and PPIP do not match their own cases when their ctype is no valid
// element.
void GameView::ComposeSampleText(StringComposer &text, const PointSample &sample, bool debug, SampleNames &names)
{
	const ParticleRecord &p = sample.particle;
	const int t = p.type, c = p.ctype;
	if (t)
	{
		if (t == PT_LAVA && names.IsValidElement(c))
		{
			text.AppendString("Molten ");
			names.AppendName(text, c, -1);
		}
		else if (names.HasProperty(t, TYPE_SOLID) && p.tmp2 == 1000)
		{
			text.AppendString("Broken ");
			names.AppendName(text, t, c);
			if (debug && names.IsValidElement(c))
			{
				text.AppendString(" (");
				names.AppendName(text, c, -1);
				text.AppendString(")");
			}
		}
		else if ((t == PT_PIPE || t == PT_PPIP) && names.IsValidElement(c))
		{
			names.AppendName(text, t, -1);
			text.AppendString(" with ");
			names.AppendName(text, c, int(p.pavg1));
		}
		else if (t == PT_LIFE)
			names.AppendName(text, PT_LIFE, c);
		else if (debug && t == PT_FILT)
		{
			names.AppendName(text, t, c);
			if (p.tmp >= 0 && p.tmp <= 28)
				text.AppendString(" (").AppendCString(FilterModes[p.tmp]).AppendString(")");
			else
				text.AppendString(" (unknown mode)");
		}
		else
		{
			names.AppendName(text, t, c);
			if (debug)
			{
				// The spectrum test comes first, since such a ctype is a bit mask and must not be
				// looked up as an element number.
				if (CarriesWavelength(sample))
					text.AppendString(" (").AppendInt(c).AppendString(")");
				else if (t == PT_CRAY || t == PT_DRAY || t == PT_CONV)
				{
					text.AppendString(" (");
					// Here ctype packs two values: the element in the low PMAPBITS bits and a
					// further number for it above them.
					names.AppendName(text, c & PMAPMASK, c >> PMAPBITS);
					text.AppendString(")");
				}
				else if (names.IsValidElement(c))
				{
					text.AppendString(" (");
					names.AppendName(text, c, -1);
					text.AppendString(")");
				}
				else
					text.AppendString(" ()");
			}
		}
		text.AppendString(", Temp: ").AppendFloat(p.temp - 273.15f).AppendString(" C");
		if (debug)
		{
			text.AppendString(", Life: ").AppendInt(p.life);
			if (t != PT_RFRG && t != PT_RFGL)
			{
				text.AppendString(", Tmp: ");
				// CONV's tmp names the element it makes; a number where it names none.
				const std::size_t before = text.Size();
				if (t == PT_CONV)
					names.AppendName(text, p.tmp & PMAPMASK, p.tmp >> PMAPBITS);
				if (text.Size() == before)
					text.AppendInt(p.tmp);
			}
			if (IsElementIn(t, {PT_TRON, PT_EXOT, PT_SOAP, PT_DTEC, PT_TSNS, PT_VIBR, PT_CRAY, PT_PSTN, PT_VIRS,
					PT_DRAY, PT_LSNS, PT_LDTC, PT_LCRY, PT_CONV, PT_LIGH, PT_WARP, PT_NEUT, PT_CBNW}))
				text.AppendString(", Tmp2: ").AppendInt(p.tmp2);
		}
		text.AppendString(", Pressure: ").AppendFloat(sample.pressure);
	}
	else if (sample.wall)
	{
		names.AppendWallName(text, sample.wall);
		text.AppendString(", Pressure: ").AppendFloat(sample.pressure);
	}
	else if (sample.inside)
		text.AppendString("Empty, Pressure: ").AppendFloat(sample.pressure);
	else
		text.AppendString("Empty");
}

String GameView::SampleText(const PointSample &sample, bool debug, SampleNames &names)
{
	StringComposer text = FixedComposer();
	ComposeSampleText(text, sample, debug, names);
	return text.ToString();
}

void GameView::ComposeSampleDebugText(StringComposer &text, const PointSample &sample, bool ambientHeat)
{
	if (sample.particle.type)
		text.AppendString("#").AppendInt(sample.particleIndex).AppendString(", ");
	text.AppendString("X:").AppendInt(sample.x).AppendString(" Y:").AppendInt(sample.y);
	if (sample.gravityMagnitude != 0.0f)
		text.AppendString(", GX: ").AppendFloat(sample.gravityX).AppendString(" GY: ").AppendFloat(sample.gravityY);
	if (ambientHeat)
		text.AppendString(", AHeat: ").AppendFloat(sample.ambientHeat - 273.15f).AppendString(" C");
}

String GameView::SampleDebugText(const PointSample &sample, bool ambientHeat)
{
	StringComposer text = FixedComposer();
	ComposeSampleDebugText(text, sample, ambientHeat);
	return text.ToString();
}

// hudText and hudLine are shared by the texts drawn here, so each one is composed, copied and
// drawn before the next Clear. While recording, the frame counter takes the place of the sample
// lines, even with the HUD off.
void GameView::PaintHeadsUp()
{
	Canvas &g = *DrawingCanvas();
	StringComposer &text = hudText;
	if (recording)
	{
		text.Clear();
		text.AppendInt(recordingFrameCounter).AppendString(". ").AppendChar(0xE00E).AppendString(" REC");
		text.CopyTo(hudLine);
		DrawBoxedText(g, 592, 16, hudLine, 15, 127, 255, 50, 20, 255);
	}
	else if (hudShown)
	{
		// A button tip in the top 120 rows makes the sample lines give way: at fade 40 the alpha
		// is 135, and from 69 on it stays at 50.
		const int a = buttonTip.position.y <= 119 ? std::max(50, 255 - 3 * buttonTip.fade) : 255;
		int w = 0;
		if (SampleNames *names = ElementNames())
		{
			text.Clear();
			ComposeSampleText(text, sample, debugHudShown, *names);
			text.CopyTo(hudLine);
			w = Canvas::TextWidth(hudLine);
			DrawBoxedText(g, 592, 16, hudLine, 15, int(a * 0.5), 255, 255, 255, int(a * 0.75));
		}
		if (CarriesWavelength(sample))
		{
			// The strip has one column per bit, bit 29 at its left end (593 - w) and bit 0 at its
			// right (622 - w).
			g.FillRect(593 - w, 10, 30, 3, 64, 64, 64, a);
			const unsigned c = unsigned(sample.particle.ctype);
			for (int i = 0; i < 30; ++i)
			{
				if (!(c & (1u << i)))
					continue;
				// A set bit is coloured by the five bits around it, cut off at bit 0. For bit 16
				// the band is bits 14 to 18: five count for green and one for red, so k is 624 / 7
				// = 89 and the pixel is (89, 255, 0).
				const unsigned band = i >= 2 ? 0x1Fu << (i - 2) : 0x1Fu >> (2 - i);
				const int r = std::popcount(band & 0x3FFC0000u);
				const int gr = std::popcount(band & 0x003FFE00u);
				const int b = std::popcount(band & 0x00000FFFu);
				const int k = 624 / (r + gr + b + 1);
				for (int y = 10; y <= 12; ++y)
					g.DrawPixel(622 - w - i, y, std::min(r * k, 255), std::min(gr * k, 255), std::min(b * k, 255), a);
			}
		}
		if (debugHudShown)
		{
			text.Clear();
			ComposeSampleDebugText(text, sample, AmbientHeatShown());
			text.CopyTo(hudLine);
			const int w2 = Canvas::TextWidth(hudLine);
			g.FillRect(592 - w2, 27, w2 + 8, 14, 0, 0, 0, int(a * 0.5));
			g.DrawText(596 - w2, 30, hudLine, 255, 255, 255, int(a * 0.75));
		}
	}
	if (hudShown && introCounter <= IntroCut)
	{
		text.Clear();
		text.AppendString("FPS: ").AppendFloat(ui::Engine::Instance().Fps);
		if (debugHudShown)
		{
			text.AppendString(" Parts: ");
			if (renderer && renderer->highlightType)
				text.AppendInt(renderer->highlightCount).AppendString("/");
			text.AppendInt(sample.particleCount);
		}
		const int flags = ReplaceFlagsShown();
		if (flags & 1)
			text.AppendString(" [REPLACE MODE]");
		if (flags & 2)
			text.AppendString(" [SPECIFIC DELETE]");
		if (renderer && renderer->gridSpacing)
			text.AppendString(" [GRID: ").AppendInt(renderer->gridSpacing).AppendString("]");
		if (renderer && renderer->highlightType)
			text.AppendString(" [FIND]");
		text.CopyTo(hudLine);
		const int w = Canvas::TextWidth(hudLine);
		// The line fades in as the intro fades out: s is 0 at counter 51 and 255 at 0. IntroCut
		// must not exceed 51, or s would turn negative.
		const int s = 255 - 5 * introCounter;
		g.FillRect(12, 12, w + 8, 15, 0, 0, 0, int(0.5 * s));
		g.DrawText(16, 16, hudLine, 32, 216, 255, int(s * 0.75));
	}
}

void GameView::PaintTips()
{
	Canvas &g = *DrawingCanvas();
	if (infoTip.fade)
		g.DrawTextOutlined((XRES - Canvas::TextWidth(infoTip.text)) / 2, 190, infoTip.text, 255, 255, 255,
			std::min(infoTip.fade, 50) * 5);
	if (buttonTip.fade && buttonTip.position.x != -1 && buttonTip.position.y != -1 && !buttonTip.text.empty())
	{
		const int alpha = FadeAlpha(buttonTip.fade);
		if (buttonTip.position.y == H - 50)
			g.DrawTextOutlined(buttonTip.position.x, buttonTip.position.y, buttonTip.text, 255, 255, 255, alpha);
		else
			g.DrawText(buttonTip.position.x, buttonTip.position.y, buttonTip.text, 255, 255, 255, alpha);
	}
	if (toolTip.fade > 0)
		g.DrawText(16, H - 64, toolTip.text, 255, 255, 255, FadeAlpha(toolTip.fade));
	if (introCounter)
	{
		// The shade keeps two fifths of the text's alpha: 102 against 255 from counter 52 on, 40
		// against 100 at counter 20.
		g.FillRect(0, 0, WINDOWW, WINDOWH, 0, 0, 0, introCounter < 52 ? introCounter * 2 : 102);
		g.DrawText(16, 20, introText, 255, 255, 255, FadeAlpha(introCounter));
	}
}

// Later steps paint over earlier ones, so the order matters. The colour is picked before previews
// and the zoom window are drawn. Without a renderer the field, the captures and the log are
// skipped, and the log lines do not age.
void GameView::OnDraw()
{
	Canvas &g = *DrawingCanvas();
	if (renderer)
	{
		renderer->BlankFrame();
		renderer->RenderSimulation();
		renderer->PickColourAt(mouseInSimulation.x, mouseInSimulation.y);
		DrawPreviews();
		renderer->DrawZoomWindow();
		WriteCaptures();
		PaintLog();
	}
	PaintHeadsUp();
	PaintTips();
	// Coming last, this wipes what the steps above drew over the rows below the field and the
	// strip to its right, such as the intro's shade. Buffer is addressed with WINDOWW pixels to a
	// row.
	for (int y = YRES; y < WINDOWH; ++y)
		std::fill_n(g.Buffer + y * WINDOWW, WINDOWW, Pixel32(0));
	g.EraseRect(XRES, 1, 17, YRES - 1);
}
