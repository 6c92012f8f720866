#pragma once
// The sign-in screen: makes its model and window, signs in through the model, and when
// the screen ends makes the client's signed-in user the session the model holds. The
// opener keeps it, pushes its window and deletes it once it has exited.
#include <memory>
#include "core/String.h"

class Client;
class ControllerCallback;
class LoginModel;
class LoginView;

class LoginController
{
public:
	// The callback (owned, may be null) is called once when the screen ends.
	LoginController(Client &client, ControllerCallback *callback);
	virtual ~LoginController();
	LoginController(const LoginController &) = delete;
	LoginController &operator=(const LoginController &) = delete;

	LoginView *GetView() const { return view; }
	LoginModel *GetModel() const { return model; }
	void Login(const ByteString &username, const ByteString &password);
	// The window closes and the client's user becomes the model's session: the user who
	// just signed in, or nobody.
	void Exit();
	// The window closes and the client's user stays as it was.
	void Close();

	bool HasExited = false;

private:
	Client &client;
	LoginView *view;
	LoginModel *model;
	std::unique_ptr<ControllerCallback> callback;

	void Finish();
};
