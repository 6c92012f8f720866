#pragma once
// The upload dialog. Its interactive form asks for the name, the description and the
// Publish and Paused settings beside a thumbnail of what goes up, and uploads on Save;
// its immediate form re-uploads at once on a thread of its own and only says so. Both
// show themselves when made and delete themselves when done; the opener keeps nothing.
#include <memory>
#include "client/RequestListener.h"
#include "core/String.h"
#include "save/OnlineSave.h"
#include "ui/Activity.h"
#include "ui/Task.h"

class Client;
class PixelImage;
class SaveUploadTask;

namespace ui
{
class Checkbox;
class Label;
class Textbox;
}

class ServerSaveActivity : public WindowActivity, public RequestListener, public TaskListener
{
public:
	class SaveUploadedCallback
	{
	public:
		virtual ~SaveUploadedCallback() = default;
		// A copy of the uploaded record, carrying the id the service gave it.
		virtual void UploadFinished(OnlineSave) {}
	};

	static constexpr int Width = 440;
	static constexpr int Height = 200;
	static constexpr int ImmediateWidth = 200;
	static constexpr int ImmediateHeight = 50;
	static constexpr std::size_t DescriptionLimit = 254;

	// The interactive form; the callback (may be null) is the dialog's from now on.
	ServerSaveActivity(Client &client, OnlineSave save, SaveUploadedCallback *callback);
	// The immediate form: uploads at once; the flag only picks this form.
	ServerSaveActivity(Client &client, OnlineSave save, bool saveNow, SaveUploadedCallback *callback);
	~ServerSaveActivity() override;

	void OnTick(float dt) override;
	void OnDraw() override;
	virtual void Save();
	virtual void OpenPublishingHelp();
	virtual void OpenUploadRules();
	virtual void RefreshHeading(String name);
	void ReceiveResult(void *result, int identifier) override;
	void NotifyTaskFinished(Task *task) override;

	// The interactive form's widgets (null in the immediate form), the thumbnail once it
	// has arrived, and the dialog's record.
	ui::Label *HeadingLabel() const { return headingLabel; }
	ui::Textbox *NameBox() const { return nameBox; }
	ui::Textbox *DescriptionBox() const { return descriptionBox; }
	ui::Checkbox *PublishBox() const { return publishBox; }
	ui::Checkbox *PausedBox() const { return pausedBox; }
	const PixelImage *Thumbnail() const { return thumbnail.get(); }
	const OnlineSave &Record() const { return save; }

private:
	void UploadSave();
	void RecordAuthorship();

	Client &client;
	std::unique_ptr<PixelImage> thumbnail;
	OnlineSave save;
	std::unique_ptr<SaveUploadedCallback> callback;
	std::unique_ptr<SaveUploadTask> uploadTask;
	ui::Label *headingLabel = nullptr;
	ui::Textbox *nameBox = nullptr;
	ui::Textbox *descriptionBox = nullptr;
	ui::Checkbox *publishBox = nullptr;
	ui::Checkbox *pausedBox = nullptr;
};
