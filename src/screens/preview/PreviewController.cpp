/*
 * Drives the preview of one online save: fetching it, commenting, favouriting, reporting and
 * opening it. Opening takes two steps: a request only sets a flag in the model, and Advance, which
 * has to be called repeatedly, ends the screen once the save's content is there. A nested sign-in
 * screen is owned here, and Advance clears it away after it has ended. Session changes reach the
 * model through the client's listener call.
 */
#include "screens/preview/PreviewController.h"
#include <string>
#include "client/Client.h"
#include "core/Platform.h"
#include "game/ControllerCallback.h"
#include "save/OnlineSave.h"
#include "screens/FinishScreen.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/preview/PreviewModel.h"
#include "screens/preview/PreviewView.h"
#include "ui/Engine.h"
#include "ui/ErrorMessage.h"
#include "ui/InformationMessage.h"

PreviewController::PreviewController(Client &client, int saveID, int saveDate, bool instantOpen,
	ControllerCallback *callback) :
	client(client), saveID(saveID), saveDate(saveDate)
{
	model = new PreviewModel(client);
	view = new PreviewView(client);
	model->AttachView(view);
	view->AttachController(this);
	model->SetOpenRequested(instantOpen);
	model->FetchSave(saveID, saveDate);
	// The listener attached below serves later changes, so the present user is read here; a userId
	// of 0 means nobody is signed in.
	if (client.CurrentUser().userId)
		model->AllowCommenting(true);
	client.AttachListener(this);
	this->callback.reset(callback);
}

PreviewController::PreviewController(Client &client, int saveID, bool instantOpen, ControllerCallback *callback) :
	PreviewController(client, saveID, 0, instantOpen, callback)
{
}

PreviewController::~PreviewController()
{
	// No sign-in change may reach a model that is going.
	client.DetachListener(this);
	DropSignIn();
	view->DismissIfTop();
	delete model;
	delete view;
}

void PreviewController::DropSignIn()
{
	if (!signIn)
		return;
	ui::Engine &engine = ui::Engine::Instance();
	// The sign-in window may still be open, and the reset deletes its view, so the engine has to
	// let go of it first.
	if (engine.HoldsWindow(signIn->GetView()))
		engine.RemoveWindow(signIn->GetView(), true);
	signIn.reset();
}

void PreviewController::Finish()
{
	FinishScreen(*view, callback.get(), HasExited);
}

void PreviewController::Advance()
{
	model->Poll();
	// Deleted here and not at the moment it ends, because its own Exit or Close is still running
	// then.
	if (signIn && signIn->HasExited)
		signIn.reset();
	OnlineSave *save = model->PreviewedSave();
	if (!HasExited && model->OpenRequested() && save && save->Content())
		Finish();
}

void PreviewController::Close()
{
	Finish();
}

void PreviewController::RequestOpen()
{
	model->SetOpenRequested(true);
}

void PreviewController::OpenSavePage()
{
	// Built from the host setting alone, never from what the service sent.
	Platform::OpenWebLink("http://" + client.Hosts().api + "/Browse/View.html?ID=" + std::to_string(saveID));
}

void PreviewController::OpenSignIn()
{
	// At most one sign-in screen is kept at a time. The new one gets no callback; Advance watches
	// its HasExited instead.
	DropSignIn();
	signIn = std::make_unique<LoginController>(client, nullptr);
	signIn->GetView()->Present();
}

void PreviewController::ToggleFavourite()
{
	OnlineSave *save = model->PreviewedSave();
	if (!save || !client.CurrentUser().userId)
		return;
	try
	{
		model->UpdateFavourite(!save->favourite);
	}
	catch (const PreviewModelException &error)
	{
		new ErrorMessage("Error", ByteString(error.what()).DecodeUtf8(true), nullptr);
	}
}

bool PreviewController::SendComment(const String &text)
{
	// Three characters are refused and four are sent; spaces count too.
	if (text.length() < 4)
	{
		new ErrorMessage("Error", "Comment is too short", nullptr);
		return false;
	}
	if (client.PostComment(saveID, text))
	{
		new ErrorMessage("Error submitting comment", client.GetLastError(), nullptr);
		return false;
	}
	model->CountPostedComment();
	model->FetchCommentPage(1);
	return true;
}

void PreviewController::SendReport(const String &reason)
{
	// As with PostComment, a non-zero result is a failure, and the screen then stays open.
	if (client.FileReport(saveID, reason))
	{
		new ErrorMessage("Error", "Unable to file report: " + client.GetLastError(), nullptr);
		return;
	}
	Finish();
	new InformationMessage("Information", "Report submitted", false);
}

bool PreviewController::CommentPageForward()
{
	const int page = model->CommentPage();
	// From page 2 of 3 this moves to 3, and on page 3 it refuses. A page still loading blocks the
	// step, and so does a pending open.
	if (page >= model->CommentPageCount() || !model->CommentPageReady() || model->OpenRequested())
		return false;
	model->FetchCommentPage(page + 1);
	return true;
}

bool PreviewController::CommentPageBack()
{
	const int page = model->CommentPage();
	if (page <= 1 || !model->CommentPageReady() || model->OpenRequested())
		return false;
	model->FetchCommentPage(page - 1);
	return true;
}

bool PreviewController::OpenRequested() const
{
	return model->OpenRequested();
}

OnlineSave *PreviewController::PreviewedSave() const
{
	return model->PreviewedSave();
}

void PreviewController::NotifySessionChanged(Client *sender)
{
	// Signing out comes through here as well and takes commenting away again.
	model->AllowCommenting(sender->CurrentUser().userId != 0);
}
