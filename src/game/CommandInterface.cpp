/*
 * Supplies the neutral behaviour used when no interpreter is present: events pass through,
 * commands fail and highlighting returns the text as it came. Beside these overridable hooks stand
 * shared services for logging, the last error text and the lookup of particle fields by name.
 */
#include "game/CommandInterface.h"
#include <cstddef>
#include "game/GameModel.h"
#include "records/ParticleRecord.h"

CommandInterface::CommandInterface(GameController *controller, GameModel *model) :
	model(model), controller(controller)
{
}

bool CommandInterface::HandleToolSelection(int, Tool *)
{
	return true;
}

bool CommandInterface::HandleMouseMove(int, int, int, int)
{
	return true;
}

bool CommandInterface::HandleMouseDown(int, int, unsigned)
{
	return true;
}

bool CommandInterface::HandleMouseUp(int, int, unsigned, unsigned char)
{
	return true;
}

bool CommandInterface::HandleMouseWheel(int, int, int)
{
	return true;
}

bool CommandInterface::HandleKeyPress(int, int, bool, bool, bool, bool)
{
	return true;
}

bool CommandInterface::HandleKeyRelease(int, int, bool, bool, bool, bool)
{
	return true;
}

bool CommandInterface::HandleMouseTick()
{
	return true;
}

void CommandInterface::HandleFrame()
{
}

// The command is dropped. The reason is left in lastError, where LastError picks it up after the
// -1.
int CommandInterface::RunCommand(String)
{
	lastError = "No interpreter";
	return -1;
}

String CommandInterface::HighlightCommand(String command)
{
	return command;
}

void CommandInterface::RunAutorun()
{
}

bool CommandInterface::OwnsWindow(const ui::Window *) const
{
	return false;
}

void CommandInterface::AttachWindow(ui::Window *)
{
}

void CommandInterface::WriteLog(int kind, String text)
{
	// The second argument is true for errors and script output, and false for LogNotice or any
	// other kind.
	model->AddLogLine(text, kind == LogError || kind == LogScriptOutput);
}

// Matches the exact, case-sensitive name against a fixed table. Offset 0 can be a valid answer, so
// callers must test for -1 rather than for zero.
int CommandInterface::ParticleFieldOffset(const ByteString &name, int *format)
{
	struct Field
	{
		const char *name;
		std::size_t offset;
		int format;
	};
	// Offsets come from offsetof, so they follow changes to the record's layout. A field whose
	// type changes needs its format changed here by hand. "dcolor" and "dcolour" are two spellings
	// of one member.
	static constexpr Field fields[] = {
		{ "type", offsetof(ParticleRecord, type), FormatElement },
		{ "life", offsetof(ParticleRecord, life), FormatInt },
		{ "ctype", offsetof(ParticleRecord, ctype), FormatInt },
		{ "x", offsetof(ParticleRecord, x), FormatFloat },
		{ "y", offsetof(ParticleRecord, y), FormatFloat },
		{ "vx", offsetof(ParticleRecord, vx), FormatFloat },
		{ "vy", offsetof(ParticleRecord, vy), FormatFloat },
		{ "temp", offsetof(ParticleRecord, temp), FormatFloat },
		{ "pavg0", offsetof(ParticleRecord, pavg0), FormatFloat },
		{ "pavg1", offsetof(ParticleRecord, pavg1), FormatFloat },
		{ "tmp", offsetof(ParticleRecord, tmp), FormatInt },
		{ "tmp2", offsetof(ParticleRecord, tmp2), FormatInt },
		{ "dcolor", offsetof(ParticleRecord, dcolour), FormatInt },
		{ "dcolour", offsetof(ParticleRecord, dcolour), FormatInt },
	};
	for (const Field &field : fields)
		if (name == field.name)
		{
			*format = field.format;
			return int(field.offset);
		}
	return -1;
}

String CommandInterface::LastError() const
{
	return lastError;
}
