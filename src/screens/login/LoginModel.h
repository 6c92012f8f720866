#pragma once
// What the sign-in screen knows: the status line, whether the last attempt signed in,
// and the session it got. It calls the client and tells its views of every change.
#include <vector>
#include "client/UserSession.h"
#include "core/String.h"

class Client;
class LoginView;

class LoginModel
{
public:
	explicit LoginModel(Client &client);
	virtual ~LoginModel() = default;
	LoginModel(const LoginModel &) = delete;
	LoginModel &operator=(const LoginModel &) = delete;

	// Told of every change of the status line and the sign-in flag, in the order added.
	void AddObserver(LoginView *observer);
	String StatusText() const { return statusText; }
	bool LoggedIn() const { return loggedIn; }
	UserSession Session() const { return session; }
	// A name with an at-sign is refused without a request, with the account hint.
	void Login(ByteString username, ByteString password);
	// The page where a service account is made: https, the web site's host, the page.
	static ByteString RegistrationAddress(const Client &client);

private:
	Client &client;
	std::vector<LoginView *> observers;
	String statusText;
	bool loggedIn = false;
	UserSession session;

	void NotifyStatusChanged();
};
