#pragma once
// The one door through which the game screen and the console reach a script
// interpreter. This base answers every hook by letting the event through and runs no
// command; the Lua host derives from it. The game screen owns this header: it holds a
// CommandInterface before any interpreter exists.
#include "core/String.h"

class GameController;
class GameModel;
class Tool;

namespace ui
{
class Window;
}

class CommandInterface
{
public:
	// How ParticleFieldOffset says a field is read and written.
	static constexpr int FormatInt = 0;
	static constexpr int FormatFloat = 3;
	// An element number: changed through Simulation::ChangeType, never written directly.
	static constexpr int FormatElement = 4;

	// Log kinds of WriteLog.
	static constexpr int LogError = 0;
	static constexpr int LogNotice = 1;
	static constexpr int LogScriptOutput = 2;

	CommandInterface(GameController *controller, GameModel *model);
	CommandInterface(const CommandInterface &) = delete;
	CommandInterface &operator=(const CommandInterface &) = delete;
	virtual ~CommandInterface() = default;

	// Each answers whether the game may still act on the event; false: consumed.
	// slot: 0 left, 1 right, 2 alternate, 3 replace; the tool may be null.
	virtual bool HandleToolSelection(int slot, Tool *tool);
	virtual bool HandleMouseMove(int x, int y, int dx, int dy);
	virtual bool HandleMouseDown(int x, int y, unsigned button);
	// kind: 0 ordinary, 1 the view lost the focus, 2 the view ended the stroke.
	virtual bool HandleMouseUp(int x, int y, unsigned button, unsigned char kind);
	virtual bool HandleMouseWheel(int x, int y, int delta);
	virtual bool HandleKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	virtual bool HandleKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	virtual bool HandleMouseTick();
	virtual void HandleFrame();
	// The status of the line; its result or error text is LastError afterwards.
	virtual int RunCommand(String command);
	virtual String HighlightCommand(String command);
	// The host's start-up script, run once at the end of the first drawn frame, and the
	// game screen's window for scripts that add to it. The base has neither.
	virtual void RunAutorun();
	virtual void AttachWindow(ui::Window *window);
	// Whether the interpreter owns the window (a script's own); the base owns none.
	virtual bool OwnsWindow(const ui::Window *window) const;

	// Adds the line to the game screen's log; errors and script output also go to
	// standard output.
	void WriteLog(int kind, String text);
	// The field's byte offset in ParticleRecord and its format; -1 (format untouched)
	// for a name that is not a script field.
	static int ParticleFieldOffset(const ByteString &name, int *format);
	String LastError() const;

protected:
	String lastError;
	GameModel *model;
	GameController *controller;
};
