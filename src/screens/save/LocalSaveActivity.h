#pragma once
// The save-to-computer dialog: asks for a name, shows a thumbnail of the simulation, and
// writes it with its authorship to "Saves/" + name + ".svf", asking before it replaces
// anything. It shows itself when made and deletes itself when it closes.
#include <memory>
#include "client/RequestListener.h"
#include "core/String.h"
#include "save/SaveFile.h"
#include "ui/Activity.h"

class Client;
class PixelImage;

namespace ui
{
class Textbox;
}

class FileSavedCallback
{
public:
	virtual ~FileSavedCallback() = default;
	// The record is the dialog's and lives only during the call.
	virtual void FileWritten(SaveFile *) {}
};

class LocalSaveActivity : public WindowActivity, public RequestListener
{
public:
	static constexpr int Width = 220;
	static constexpr int Height = 200;

	// The callback (may be null) is the dialog's from now on.
	LocalSaveActivity(Client &client, const SaveFile &saveFile, FileSavedCallback *callback);
	~LocalSaveActivity() override;

	void OnDraw() override;
	virtual void Save();
	void ReceiveResult(void *result, int identifier) override;
	void WriteSave(const ByteString &path);

	ui::Textbox *NameBox() const { return nameBox; }
	const PixelImage *Thumbnail() const { return thumbnail.get(); }
	const SaveFile &Record() const { return saveFile; }

private:
	Client &client;
	SaveFile saveFile;
	std::unique_ptr<PixelImage> thumbnail;
	ui::Textbox *nameBox = nullptr;
	std::unique_ptr<FileSavedCallback> callback;
};
