/*
 * Uploads a simulation in one of two ways, both working on the dialog's own record. In the
 * interactive form, Save checks the name and the author, closes the dialog, and UploadSave copies
 * the widgets into the record and sends it from the calling thread. The immediate form has only a
 * label: it gives a copy of the record to a SaveUploadTask, OnTick keeps in step with the worker,
 * and NotifyTaskFinished reports the end. Either way RecordAuthorship must run before the record
 * is sent or copied, and the callback hears only of a success.
 */
#include "screens/save/ServerSaveActivity.h"
#include <ctime>
#include <json/json.h>
#include "client/Client.h"
#include "client/RequestBroker.h"
#include "core/PixelImage.h"
#include "graphics/Canvas.h"
#include "save/GameSave.h"
#include "screens/save/SaveDialogParts.h"
#include "screens/save/SaveHelpTexts.h"
#include "screens/save/SavePictures.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Checkbox.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/InformationMessage.h"
#include "ui/Label.h"
#include "ui/Palette.h"
#include "ui/SaveIDMessage.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"

// The immediate upload: the client's call on a thread of its own, with a record of its
// own, so that the main thread keeps ticking and never shares the record.
class SaveUploadTask : public Task
{
public:
	SaveUploadTask(Client &client, const OnlineSave &save) : client(client), save(save) {}
	// The worker uses client and save, so it is joined here, while they still exist; a base class
	// destructor would run after these members are gone.
	~SaveUploadTask() override { JoinWorker(); }

	void BeforeStart() override {}
	void AfterFinish() override {}
	bool Execute() override
	{
		PostProgress(-1);
		// SendSave answers 0 for success, which becomes true as the task's result.
		return client.SendSave(save) == 0;
	}

	// Read only after the worker has been joined.
	int UploadedID() const { return save.GetID(); }

private:
	Client &client;
	OnlineSave save;
};

using savedialog::LeftAligned;

ServerSaveActivity::ServerSaveActivity(Client &client, OnlineSave save, SaveUploadedCallback *callback) :
	WindowActivity(ui::XY(-1, -1), ui::XY(Width, Height)), client(client), save(save), callback(callback)
{
	class CancelAction : public ui::ButtonAction
	{
	public:
		explicit CancelAction(ServerSaveActivity *dialog) : dialog(dialog) {}
		void Pressed(ui::Button *) override { dialog->Finish(); }

	private:
		ServerSaveActivity *dialog;
	};
	class SaveAction : public ui::ButtonAction
	{
	public:
		explicit SaveAction(ServerSaveActivity *dialog) : dialog(dialog) {}
		void Pressed(ui::Button *) override { dialog->Save(); }

	private:
		ServerSaveActivity *dialog;
	};
	class PublishingAction : public ui::ButtonAction
	{
	public:
		explicit PublishingAction(ServerSaveActivity *dialog) : dialog(dialog) {}
		void Pressed(ui::Button *) override { dialog->OpenPublishingHelp(); }

	private:
		ServerSaveActivity *dialog;
	};
	class RulesAction : public ui::ButtonAction
	{
	public:
		explicit RulesAction(ServerSaveActivity *dialog) : dialog(dialog) {}
		void Pressed(ui::Button *) override { dialog->OpenUploadRules(); }

	private:
		ServerSaveActivity *dialog;
	};
	class NameChangedAction : public ui::TextboxAction
	{
	public:
		explicit NameChangedAction(ServerSaveActivity *dialog) : dialog(dialog) {}
		// The new text is compared with the record's name, so the heading follows the typing.
		void TextChanged(ui::Textbox *box) override { dialog->RefreshHeading(box->CurrentText()); }

	private:
		ServerSaveActivity *dialog;
	};

	const int w = Size.x, h = Size.y;
	const ByteString user = client.CurrentUser().username;

	headingLabel = LeftAligned(new ui::Label(ui::XY(4, 5), ui::XY(w / 2 - 8, 16), ""));
	headingLabel->TextColour = ui::Palette::Blue;
	AddComponent(headingLabel);
	// The name is passed in because nameBox does not exist yet; headingLabel must, since the call
	// changes its text.
	RefreshHeading(this->save.GetName());

	ui::Label *previewCaption = LeftAligned(new ui::Label(ui::XY(w / 2 + 4, 5), ui::XY(w / 2 - 8, 16), "Preview:"));
	previewCaption->TextColour = ui::Palette::Blue;
	AddComponent(previewCaption);

	nameBox = LeftAligned(new ui::Textbox(ui::XY(8, 25), ui::XY(w / 2 - 16, 16), this->save.GetName(), "[save name]"));
	nameBox->Action = new NameChangedAction(this);
	AddComponent(nameBox);

	// With h = 200 the box is 115 high and ends at 65 + 115 = 180, 4 above the button row at 184.
	descriptionBox = LeftAligned(new ui::Textbox(ui::XY(8, 65), ui::XY(w / 2 - 16, h - 85),
		this->save.GetDescription(), "[save description]"));
	descriptionBox->Style.VerticalAlign = 0;
	descriptionBox->SetWrapping(true);
	descriptionBox->SetMaxLength(DescriptionLimit);
	AddComponent(descriptionBox);

	publishBox = new ui::Checkbox(ui::XY(8, 45), ui::XY(w / 2 - 80, 16), "Publish", "");
	// Another user's save starts unpublished: publishing it is a choice, never a default.
	publishBox->SetChecked(this->save.GetUsername() == user && this->save.GetPublished());
	AddComponent(publishBox);

	pausedBox = new ui::Checkbox(ui::XY(160, 45), ui::XY(55, 16), "Paused", "");
	// Without content the box starts unchecked, and UploadSave then has no paused flag to set.
	pausedBox->SetChecked(this->save.Content() && this->save.Content()->paused);
	AddComponent(pausedBox);

	ui::Button *cancelButton = LeftAligned(new ui::Button(ui::XY(0, h - 16), ui::XY(w / 2 - 75, 16), "Cancel"));
	cancelButton->Style.BorderNormal = ui::Colour(200, 200, 200, 255);
	cancelButton->AttachAction(new CancelAction(this));
	AddComponent(cancelButton);
	CancelButton = cancelButton;

	ui::Button *saveButton = LeftAligned(new ui::Button(ui::XY(w / 2 - 76, h - 16), ui::XY(76, 16), "Save"));
	saveButton->Style.TextNormal = ui::Palette::Blue;
	saveButton->AttachAction(new SaveAction(this));
	AddComponent(saveButton);
	OkayButton = saveButton;

	// Centred in the right half: with w = 440 the button runs from 330 - 75 = 255 to 405, around
	// the middle at 330.
	ui::Button *publishingInfo = new ui::Button(ui::XY(3 * w / 4 - 75, h - 42), ui::XY(150, 16), "Publishing Info");
	publishingInfo->Style.TextNormal = ui::Palette::Blue;
	publishingInfo->AttachAction(new PublishingAction(this));
	AddComponent(publishingInfo);

	ui::Button *rules = new ui::Button(ui::XY(3 * w / 4 - 75, h - 22), ui::XY(150, 16), "Save Uploading Rules");
	rules->Style.TextNormal = ui::Palette::Blue;
	rules->AttachAction(new RulesAction(this));
	AddComponent(rules);

	GiveFocus(nameBox);

	// The result comes later through ReceiveResult; until then, or when there is no content,
	// OnDraw skips the thumbnail.
	if (this->save.Content())
		RequestBroker::Ref().QueueThumbnailRender(this->save.Content(), false, true, w / 2 - 16, -1, this);
}

// The widget pointers stay null in this form, so Save, UploadSave and RefreshHeading must not be
// called on it.
ServerSaveActivity::ServerSaveActivity(Client &client, OnlineSave save, bool, SaveUploadedCallback *callback) :
	WindowActivity(ui::XY(-1, -1), ui::XY(ImmediateWidth, ImmediateHeight)), client(client), save(save),
	callback(callback)
{
	ui::Label *label = new ui::Label(ui::XY(0, 0), Size, "Saving to server...");
	label->TextColour = ui::Palette::Blue;
	AddComponent(label);

	// Comes before the task is made, because the task sends the copy it takes on the next line.
	RecordAuthorship();
	uploadTask = std::make_unique<SaveUploadTask>(client, this->save);
	// Attached before the launch, so the worker never runs without a listener to tell.
	uploadTask->AttachListener(this);
	uploadTask->Launch();
}

ServerSaveActivity::~ServerSaveActivity()
{
	// A thumbnail still being rendered is dropped by the broker, never delivered here.
	RequestBroker::Ref().ForgetListener(this);
	// Destroying the task joins its worker, so closing during an upload waits here, while the
	// dialog's other members still exist.
	uploadTask.reset();
}

void ServerSaveActivity::OnTick(float)
{
	// The interactive form has no task, so its ticks do nothing here.
	if (uploadTask)
		uploadTask->SyncFromWorker();
}

void ServerSaveActivity::OnDraw()
{
	Canvas *canvas = DrawingCanvas();
	canvas->BlitRGBA(SavePictures::Upload(), -10, 0, savedialog::PictureAlpha);
	const int x = Position.x, y = Position.y, w = Size.x, h = Size.y;
	savedialog::DrawFrame(*canvas, Position, Size);
	// The width tells the forms apart: the interactive one (440) gets a dividing line at x + 219,
	// the immediate one (200) none.
	if (w > 220)
		canvas->DrawLine(x + w / 2 - 1, y, x + w / 2 - 1, y + h - 1, 255, 255, 255, 255);
	// Centred in the right half: a thumbnail 204 wide starts at 220 + (220 - 204) / 2 = 228 from
	// the dialog's left edge.
	if (thumbnail)
		savedialog::DrawThumbnail(*canvas, *thumbnail, x + w / 2 + (w / 2 - thumbnail->Width) / 2, y + 25);
}

void ServerSaveActivity::Save()
{
	class PublishConfirmation : public ConfirmDialogueCallback
	{
	public:
		explicit PublishConfirmation(ServerSaveActivity *dialog) : dialog(dialog) {}
		void Answered(int result) override
		{
			// Any other answer returns to the open dialog, where the publish box can still be
			// unchecked.
			if (result != 1)
				return;
			// The same order as in the direct path of Save; UploadSave still reads the widgets
			// after Finish.
			dialog->Finish();
			dialog->UploadSave();
		}

	private:
		ServerSaveActivity *dialog;
	};

	if (nameBox->CurrentText().empty())
	{
		new ErrorMessage("Error", "You must specify a save name.", nullptr);
		return;
	}
	// Only another user's save with the publish box checked needs the question; an own save, or an
	// unpublished copy, goes straight up.
	if (save.GetUsername() != client.CurrentUser().username && publishBox->IsChecked())
	{
		new ConfirmPrompt("Publish",
			"This save was created by " + save.GetUsername().DecodeUtf8(true) +
				String(", you're about to publish this under your own name; If you haven't been given permission by the "
				"author to do so, please uncheck the publish box, otherwise continue"),
			new PublishConfirmation(this));
		return;
	}
	// Closed first: the dialog is deleted after this dispatch, so its fields still hold.
	Finish();
	UploadSave();
}

void ServerSaveActivity::OpenPublishingHelp()
{
	new InformationMessage("Publishing Info", SaveHelpTexts::Publishing(), true);
}

void ServerSaveActivity::OpenUploadRules()
{
	new InformationMessage("Save Uploading Rules", SaveHelpTexts::UploadRules(), true);
}

void ServerSaveActivity::RefreshHeading(String name)
{
	// The record keeps the name it was opened with until UploadSave, so it serves as the
	// reference. For the user's own save "Maze" the heading says modify; typing "Maze 2" turns it
	// to upload, and typing "Maze" again turns it back. Another user's save reads as new under
	// whatever name.
	const bool modifies = !name.empty() && name == save.GetName() && save.GetUsername() == client.CurrentUser().username;
	headingLabel->ChangeText(modifies ? String("Modify simulation properties:") : String("Upload new simulation:"));
}

void ServerSaveActivity::UploadSave()
{
	// The widgets reach the record only here, so a cancelled dialog leaves it as it was.
	save.SetName(nameBox->CurrentText());
	save.SetDescription(descriptionBox->CurrentText());
	save.SetPublished(publishBox->IsChecked());
	// Whoever uploads becomes the owner, also of a save that another user made.
	save.SetUsername(client.CurrentUser().username);
	// The old id is dropped before sending; the one read after a successful SendSave is the id the
	// service gave.
	save.SetID(0);
	if (save.Content())
		save.Content()->paused = pausedBox->IsChecked();
	// Runs after the setters, since it reads the name, description, published flag and id from the
	// record; the id it notes here is therefore 0.
	RecordAuthorship();
	// The dialog is closed by now: on failure its name and description go with it.
	if (client.SendSave(save))
	{
		// A result other than 0 is a failure, and the callback is not called.
		new ErrorMessage("Error", "Upload failed with error:\n" + client.GetLastError(), nullptr);
		return;
	}
	// Without a callback the message with the new id is left out too.
	if (callback)
	{
		new SaveIDMessage(save.GetID());
		callback->UploadFinished(OnlineSave(save));
	}
}

// Describes the record as it stands and puts that into the content, so later changes to the
// record's fields are not reflected there. A record without content is left alone.
void ServerSaveActivity::RecordAuthorship()
{
	Json::Value authors(Json::objectValue);
	authors["type"] = "save";
	authors["id"] = save.GetID();
	authors["username"] = client.CurrentUser().username;
	authors["title"] = save.GetName().EncodeUtf8();
	authors["description"] = save.GetDescription().EncodeUtf8();
	// Written as the number 1 or 0, not as a JSON boolean.
	authors["published"] = save.GetPublished() ? 1 : 0;
	authors["date"] = Json::UInt64(std::time(nullptr));
	client.CopyAuthorshipInto(authors);
	if (save.Content())
		save.Content()->authors = authors;
}

void ServerSaveActivity::ReceiveResult(void *result, int)
{
	// Takes ownership of the image and deletes one received before.
	thumbnail.reset(static_cast<PixelImage *>(result));
}

void ServerSaveActivity::NotifyTaskFinished(Task *task)
{
	if (!task->Succeeded())
	{
		// The dialog is deleted only after this dispatch, so client may still be used for the
		// error text.
		Finish();
		new ErrorMessage("Error", client.GetLastError(), nullptr);
		return;
	}
	// The game keeps the id the service answered with, which a re-upload may change.
	save.SetID(uploadTask->UploadedID());
	// The callback gets its own copy, which does not depend on the dialog that closes next.
	if (callback)
		callback->UploadFinished(OnlineSave(save));
	Finish();
}
