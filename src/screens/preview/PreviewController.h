#pragma once
// The preview screen of one online save: it makes the model and the window, carries out
// what the user asks for there (open the save, its web page, sign in, favourite, report,
// comment, turn comment pages, close) and tells its opener through the callback when the
// screen has closed. The opener pushes or presents the window, reads OpenRequested and
// PreviewedSave in its callback and deletes the controller once HasExited is set. Main
// thread only.
#include <memory>
#include "client/ClientListener.h"
#include "core/String.h"

class Client;
class ControllerCallback;
class LoginController;
class OnlineSave;
class PreviewModel;
class PreviewView;

class PreviewController : public ClientListener
{
public:
	// The callback (owned, may be null) is called once, when the screen closes. With
	// instantOpen the save opens as soon as it is complete and no comments are fetched.
	PreviewController(Client &client, int saveID, int saveDate, bool instantOpen, ControllerCallback *callback);
	PreviewController(Client &client, int saveID, bool instantOpen, ControllerCallback *callback);
	PreviewController(const PreviewController &) = delete;
	PreviewController &operator=(const PreviewController &) = delete;
	~PreviewController() override;

	// The window's tick: takes in finished transfers, collects an ended sign-in screen and
	// closes the screen once a requested open meets a complete save.
	void Advance();
	// Off the stack when on top, exited, then the callback.
	void Close();
	// The screen closes in Advance once the save is complete.
	void RequestOpen();
	void OpenSavePage();
	// A sign-in screen opened here before is put away and deleted first.
	void OpenSignIn();
	void ToggleFavourite();
	// True when the service took the comment; a refusal has shown its message.
	bool SendComment(const String &text);
	// A filed report closes the screen, then says so; a refused one leaves it open.
	void SendReport(const String &reason);
	// Each gives whether a page change was started.
	bool CommentPageForward();
	bool CommentPageBack();
	bool OpenRequested() const;
	// Still the model's; null until the save's details are in.
	OnlineSave *PreviewedSave() const;
	PreviewView *GetWindow() const { return view; }
	PreviewView *GetView() const { return view; }
	PreviewModel *GetModel() const { return model; }
	// The sign-in screen opened from the preview, while it is kept; null otherwise.
	LoginController *SignIn() const { return signIn.get(); }
	int SaveID() const { return saveID; }
	Client &ProgramClient() const { return client; }

	void NotifySessionChanged(Client *sender) override;

	bool HasExited = false;

private:
	Client &client;
	int saveID;
	int saveDate;
	PreviewModel *model;
	PreviewView *view;
	std::unique_ptr<LoginController> signIn;
	std::unique_ptr<ControllerCallback> callback;

	void Finish();
	// Takes a kept sign-in screen's window off the stack, wherever it stands, and deletes it.
	void DropSignIn();
};
