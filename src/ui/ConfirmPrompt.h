#pragma once
// A question with a cancel and a confirm button. It shows itself when made, answers
// through its callback and deletes itself; the blocking form waits for the answer.
#include "ui/Window.h"

class ConfirmDialogueCallback
{
public:
	// 1 when the confirm button closed the prompt, 0 for cancel.
	virtual void Answered(int result) = 0;
	virtual ~ConfirmDialogueCallback() = default;
};

class ConfirmPrompt : public ui::Window
{
	ConfirmDialogueCallback *callback; // owned; may be null
	bool closeConfirms = false;

	ConfirmPrompt(String title, String message, String buttonText, int height, ConfirmDialogueCallback *callback);

public:
	// The confirm button reads "Continue".
	ConfirmPrompt(String title, String message, ConfirmDialogueCallback *callback);
	ConfirmPrompt(String title, String message, String buttonText, ConfirmDialogueCallback *callback);
	~ConfirmPrompt() override;

	// True when confirmed; false when cancelled or when the engine stopped first. A
	// request to close the program answers as the cancel button does, or with
	// closeConfirms as the confirm button.
	static bool Blocking(String title, String message, String buttonText, bool closeConfirms = false);

	void OnDraw() override;
	bool AnswerCloseRequest() override;
};
