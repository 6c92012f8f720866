#pragma once
// An error text with one "Dismiss" button. It shows itself when made and deletes itself
// when dismissed; the blocking form waits until then.
#include "ui/Window.h"

class ErrorMessageCallback
{
public:
	virtual void Dismissed() = 0;
	virtual ~ErrorMessageCallback() = default;
};

class ErrorMessage : public ui::Window
{
	ErrorMessageCallback *callback; // owned; may be null

public:
	ErrorMessage(String title, String message, ErrorMessageCallback *callback);
	~ErrorMessage() override;

	// Returns when the message is dismissed (a request to close the program dismisses it)
	// or the engine stops.
	static void Blocking(String title, String message);

	void OnDraw() override;
	bool AnswerCloseRequest() override;
};
