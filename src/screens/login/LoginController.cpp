/*
 * Wires a model to its view, passes sign-in from the view to the model, and ends the screen with
 * or without taking over the model's session.
 */
#include "screens/login/LoginController.h"
#include "client/Client.h"
#include "game/ControllerCallback.h"
#include "screens/FinishScreen.h"
#include "screens/login/LoginModel.h"
#include "screens/login/LoginView.h"

LoginController::LoginController(Client &client, ControllerCallback *callback) : client(client), callback(callback)
{
	view = new LoginView(client.CurrentUser().username.DecodeUtf8(true));
	model = new LoginModel(client);
	view->AttachController(this);
	model->AddObserver(view);
}

LoginController::~LoginController()
{
	view->DismissIfTop();
	delete model;
	delete view;
}

void LoginController::Login(const ByteString &username, const ByteString &password)
{
	model->Login(username, password);
}

void LoginController::Exit()
{
	view->DismissIfTop();
	// The user is set before Finish, so the callback already finds the new session.
	client.SetCurrentUser(model->Session());
	Finish();
}

void LoginController::Close()
{
	view->DismissIfTop();
	Finish();
}

void LoginController::Finish()
{
	FinishScreen(*view, callback.get(), HasExited);
}
