/*
 * Runs one sign-in attempt to its end within the call and notifies the views before and after it,
 * so they can show progress and react to success.
 */
#include "screens/login/LoginModel.h"
#include "client/Client.h"
#include "screens/login/LoginView.h"

LoginModel::LoginModel(Client &client) : client(client)
{
}

void LoginModel::AddObserver(LoginView *observer)
{
	observers.push_back(observer);
}

ByteString LoginModel::RegistrationAddress(const Client &client)
{
	return "https://" + client.Hosts().website + "/Register.html";
}

void LoginModel::Login(ByteString username, ByteString password)
{
	if (username.find('@') != ByteString::npos)
	{
		statusText = "Use your Velmora account to log in, not your email. If you don't have a Velmora account, you "
					 "can create one at " +
			RegistrationAddress(client).DecodeUtf8(true);
		loggedIn = false;
		NotifyStatusChanged();
		return;
	}
	statusText = "Logging in...";
	// Cleared before the notification, because the view ends the screen when it is told of a
	// change while this flag is set.
	loggedIn = false;
	NotifyStatusChanged();
	if (client.SignIn(username, password, session) == 0)
	{
		statusText = "Logged in";
		loggedIn = true;
	}
	else
		statusText = client.GetLastError();
	// Comes last, since on success the view's answer hands over the session.
	NotifyStatusChanged();
}

void LoginModel::NotifyStatusChanged()
{
	for (LoginView *observer : observers)
		observer->NotifyStatusChanged(this);
}
