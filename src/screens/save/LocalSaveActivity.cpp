/*
 * Runs the dialog from name entry to the written file. The constructor builds the widgets and
 * queues a thumbnail, which arrives later through ReceiveResult and is then drawn by OnDraw. Save
 * turns the typed name into a path and reaches WriteSave either directly or through a confirmation
 * prompt. WriteSave stamps the authorship into the simulation, encodes it, writes it, tells the
 * callback and closes. A refused name or a failed write shows an error and leaves the dialog open,
 * so the user can try again.
 */
#include "screens/save/LocalSaveActivity.h"
#include <ctime>
#include <json/json.h>
#include "client/Client.h"
#include "client/RequestBroker.h"
#include "core/PixelImage.h"
#include "graphics/Canvas.h"
#include "save/GameSave.h"
#include "screens/save/SaveDialogParts.h"
#include "screens/save/SavePictures.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"
#include "ui/Palette.h"
#include "ui/Textbox.h"

using savedialog::LeftAligned;

namespace
{
const ByteString SavesFolder = "Saves";
}

LocalSaveActivity::LocalSaveActivity(Client &client, const SaveFile &saveFile, FileSavedCallback *callback) :
	WindowActivity(ui::XY(-1, -1), ui::XY(Width, Height)), client(client), saveFile(saveFile), callback(callback)
{
	class CancelAction : public ui::ButtonAction
	{
	public:
		explicit CancelAction(LocalSaveActivity *dialog) : dialog(dialog) {}
		void Pressed(ui::Button *) override { dialog->Finish(); }

	private:
		LocalSaveActivity *dialog;
	};
	class SaveAction : public ui::ButtonAction
	{
	public:
		explicit SaveAction(LocalSaveActivity *dialog) : dialog(dialog) {}
		void Pressed(ui::Button *) override { dialog->Save(); }

	private:
		LocalSaveActivity *dialog;
	};

	const int w = Size.x, h = Size.y;
	ui::Label *title = LeftAligned(new ui::Label(ui::XY(4, 5), ui::XY(w - 8, 16), "Save to computer:"));
	title->TextColour = ui::Palette::Blue;
	AddComponent(title);

	// The bare name saveFile is the constructor's parameter; this->saveFile picks the dialog's own
	// record, the one that Save renames and WriteSave encodes.
	nameBox = LeftAligned(new ui::Textbox(ui::XY(8, 25), ui::XY(w - 16, 16), this->saveFile.DisplayName(), "[filename]"));
	AddComponent(nameBox);
	GiveFocus(nameBox);

	ui::Button *cancelButton = LeftAligned(new ui::Button(ui::XY(0, h - 16), ui::XY(w - 75, 16), "Cancel", ""));
	cancelButton->Style.BorderNormal = ui::Colour(200, 200, 200, 255);
	cancelButton->AttachAction(new CancelAction(this));
	AddComponent(cancelButton);
	CancelButton = cancelButton;

	ui::Button *saveButton = LeftAligned(new ui::Button(ui::XY(w - 76, h - 16), ui::XY(76, 16), "Save", ""));
	saveButton->Style.TextNormal = ui::Palette::Blue;
	saveButton->AttachAction(new SaveAction(this));
	AddComponent(saveButton);
	OkayButton = saveButton;

	// A record without content gets no request, so thumbnail stays null and OnDraw leaves its
	// place empty.
	if (this->saveFile.Content())
		RequestBroker::Ref().QueueThumbnailRender(this->saveFile.Content(), true, false, w - 16, -1, this);
}

LocalSaveActivity::~LocalSaveActivity()
{
	// A thumbnail still being rendered is dropped by the broker, never delivered here.
	RequestBroker::Ref().ForgetListener(this);
}

void LocalSaveActivity::OnDraw()
{
	Canvas *canvas = DrawingCanvas();
	canvas->BlitRGBA(SavePictures::LocalSave(), 0, 0, savedialog::PictureAlpha);
	savedialog::DrawFrame(*canvas, Position, Size);
	// Centred across the dialog: a thumbnail 204 wide starts (220 - 204) / 2 = 8 from the left
	// edge.
	if (thumbnail)
		savedialog::DrawThumbnail(*canvas, *thumbnail, Position.x + (Size.x - thumbnail->Width) / 2, Position.y + 45);
}

void LocalSaveActivity::Save()
{
	class FileOverwriteConfirmation : public ConfirmDialogueCallback
	{
	public:
		FileOverwriteConfirmation(LocalSaveActivity *dialog, ByteString path) : dialog(dialog), path(std::move(path)) {}
		void Answered(int result) override
		{
			// Any answer but 1 writes nothing and leaves the dialog open with the typed name.
			if (result == 1)
				dialog->WriteSave(path);
		}

	private:
		LocalSaveActivity *dialog;
		// A copy, because the path in Save is a local that ends with that call, while the prompt
		// holds this object for its answer.
		ByteString path;
	};

	const String text = nameBox->CurrentText();
	if (text.empty())
	{
		new ErrorMessage("Error", "You must specify a filename.", nullptr);
		return;
	}
	const ByteString name = text.EncodeUtf8();
	// Sub-folders of "Saves" are the user's to name; anything that climbs out of it, or
	// starts over at the root, is refused before a folder or a file is made.
	if (!Client::IsSafeSaveName(name))
	{
		new ErrorMessage("Error", "Unable to write save file.", nullptr);
		return;
	}
	// The name "maze" becomes "Saves/maze.svf", and "a/b" becomes "Saves/a/b.svf".
	const ByteString path = SavesFolder + "/" + name + ".svf";
	// Both names change before the question is asked, so whichever way WriteSave is reached, the
	// callback receives a record that matches the file.
	saveFile.ChangeDisplayName(text);
	saveFile.ChangeFileName(path);
	// Anything already there is asked about: also a file nobody may read and a link
	// whose target is gone, both of which the write would replace.
	if (Client::AnythingAtPath(path))
	{
		new ConfirmPrompt("Overwrite file", "Are you sure you wish to overwrite\n" + path.DecodeUtf8(true),
			new FileOverwriteConfirmation(this, path));
		return;
	}
	WriteSave(path);
}

void LocalSaveActivity::WriteSave(const ByteString &path)
{
	Client::CreateFolder(SavesFolder);
	Json::Value authors(Json::objectValue);
	authors["type"] = "localsave";
	authors["username"] = client.CurrentUser().username;
	authors["title"] = path;
	authors["date"] = Json::UInt64(std::time(nullptr));
	client.CopyAuthorshipInto(authors);
	// The authorship has to be in the content before it is encoded, or the file would lack it.
	GameSave *content = saveFile.Content();
	if (content)
		content->authors = authors;
	// Missing content gives an empty vector, so it ends in the same error as an encoding that
	// yields nothing.
	const std::vector<char> bytes = content ? content->EncodeToVector() : std::vector<char>();
	if (bytes.empty())
	{
		new ErrorMessage("Error", "Unable to serialize game data.", nullptr);
		return;
	}
	// Through a temporary file: a failed write keeps the old file whole.
	if (Client::WriteBytesToFile(bytes, path))
	{
		// WriteBytesToFile answers true for a failure, so this is the error branch.
		new ErrorMessage("Error", "Unable to write save file.", nullptr);
		return;
	}
	// Told before the dialog closes, since the pointer leads to the dialog's own record.
	if (callback)
		callback->FileWritten(&saveFile);
	Finish();
}

void LocalSaveActivity::ReceiveResult(void *result, int)
{
	// The dialog takes ownership of the image; one received earlier is deleted here.
	thumbnail.reset(static_cast<PixelImage *>(result));
}
