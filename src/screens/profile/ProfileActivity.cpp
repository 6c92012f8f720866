/*
 * Requests the profile on construction and builds the page only when the answer comes; until then
 * the window has just its bottom buttons. ReceiveResult serves two requests: while loading is up
 * the answer is the profile, and while saving is up it confirms a save. A failure goes another
 * way, since ReceiveFailure only stores the text and OnTick shows it and closes the window.
 * Whether the page can be edited is settled in the constructor and decides which widgets are made.
 */
#include "screens/profile/ProfileActivity.h"
#include <memory>
#include "client/APIRequest.h"
#include "client/Client.h"
#include "client/RequestBroker.h"
#include "core/Composer.h"
#include "core/Platform.h"
#include "graphics/Canvas.h"
#include "ui/AvatarButton.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"
#include "ui/ScrollPanel.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"

namespace
{
// Light grey through the canvas's colour code, so that it reads as no value.
const String NotProvided = String("\bgNot Provided");

const ui::Colour CaptionColour(180, 180, 180, 255);

// Every text of the page is drawn as label text: the canvas's colour codes are all a
// text from the service can do.
template<class Widget>
Widget *LeftAligned(Widget *widget)
{
	widget->Style.HorizontalAlign = 0;
	return widget;
}

ui::Label *Caption(ui::XY position, ui::XY size, String text)
{
	ui::Label *caption = LeftAligned(new ui::Label(position, size, std::move(text)));
	caption->TextColour = CaptionColour;
	return caption;
}

String Decimal(int value)
{
	return StringComposer().AppendInt(value).ToString();
}

String OrNotProvided(String text)
{
	return text.empty() ? NotProvided : text;
}
}

ProfileActivity::ProfileActivity(Client &client, ByteString username) :
	WindowActivity(ui::XY(-1, -1), ui::XY(Width, Height)), client(client)
{
	class CloseAction : public ui::ButtonAction
	{
	public:
		explicit CloseAction(ProfileActivity *window) : window(window) {}
		void Pressed(ui::Button *) override { window->Finish(); }

	private:
		ProfileActivity *window;
	};
	class SaveAction : public ui::ButtonAction
	{
	public:
		explicit SaveAction(ProfileActivity *window) : window(window) {}
		void Pressed(ui::Button *pressed) override { window->Save(pressed); }

	private:
		ProfileActivity *window;
	};

	const UserSession user = client.CurrentUser();
	// Needs both a nonzero user id and the same name. Save relies on this flag, and saveButton
	// stays null without it.
	editable = user.userId && user.username == username;
	const int w = Size.x, h = Size.y;
	if (editable)
	{
		saveButton = new ui::Button(ui::XY(w / 2, h - 15), ui::XY(w / 2, 15), "Save");
		saveButton->AttachAction(new SaveAction(this));
		AddComponent(saveButton);
	}
	closeButton = new ui::Button(ui::XY(0, h - 15), ui::XY(editable ? w / 2 + 1 : w, 15), "Close");
	closeButton->AttachAction(new CloseAction(this));
	AddComponent(closeButton);

	// Raised before the request goes out, because ReceiveResult and ReceiveFailure read it to tell
	// a load from a save.
	loading = true;
	RequestBroker::Ref().Submit(client.GetUserInfoAsync(username), this, 0);
}

ProfileActivity::~ProfileActivity()
{
	// Before anything of the window goes: a late result or failure must find nobody.
	RequestBroker::Ref().ForgetListener(this);
}

// Lays the page out downwards, placing rows by the position and size of what stands above them, so
// a changed height moves everything beneath it. One call per window: the panel and its widgets are
// created anew here.
void ProfileActivity::setUserInfo(UserInfo newProfile)
{
	class EditAvatarAction : public ui::ButtonAction
	{
	public:
		explicit EditAvatarAction(Client &client) : client(client) {}
		void Pressed(ui::Button *) override
		{
			Platform::OpenWebLink("http://" + client.Hosts().api + "/Profile/Avatar.html");
		}

	private:
		Client &client;
	};
	class BioChangedAction : public ui::TextboxAction
	{
	public:
		explicit BioChangedAction(ProfileActivity *window) : window(window) {}
		void TextChanged(ui::Textbox *) override { window->FitScrollArea(); }

	private:
		ProfileActivity *window;
	};

	profile = std::move(newProfile);
	String shownLocation = profile.location, shownBiography = profile.biography;
	// On an editable page the placeholder must stay out, or Save would read it back from the
	// fields and send it as the user's own text.
	if (!editable)
	{
		shownLocation = OrNotProvided(shownLocation);
		shownBiography = OrNotProvided(shownBiography);
	}
	const int w = Size.x, h = Size.y;
	scrollPanel = new ui::ScrollPanel(ui::XY(1, 1), ui::XY(w - 2, h - 16));
	AddComponent(scrollPanel);
	auto insert = [this](auto *component) {
		scrollPanel->InsertChild(component);
		return component;
	};

	insert(LeftAligned(new ui::Label(ui::XY(4, 5), ui::XY(w - 131, 15), profile.username.DecodeUtf8(true))));
	insert(new ui::AvatarButton(ui::XY(w - 48, 5), ui::XY(40, 40), profile.username));
	if (editable)
	{
		auto *editAvatar = insert(new ui::Button(ui::XY(w - 131, 5), ui::XY(75, 15), "Edit Avatar"));
		editAvatar->AttachAction(new EditAvatarAction(client));
	}

	ui::Label *ageCaption = insert(Caption(ui::XY(4, 28), ui::XY(18, 15), "Age:"));
	ui::Label *age = insert(LeftAligned(new ui::Label(ui::XY(ageCaption->Size.x + 8, 28), ui::XY(40, 15),
		profile.age ? Decimal(profile.age) : NotProvided)));

	ui::Label *locationCaption =
		insert(Caption(ui::XY(4, age->Position.y + age->Size.y + 2), ui::XY(45, 15), "Location:"));
	// The location member points to either kind of widget, so Save and the next row need not know
	// which. The caption lies at 28 + 15 + 2 = 45, and with a height of 17 the website row follows
	// at 64.
	const int locationY = locationCaption->Position.y, locationCaptionWidth = locationCaption->Size.x;
	if (editable)
		location = new ui::Textbox(ui::XY(locationCaptionWidth + 8, locationY), ui::XY(w - locationCaptionWidth - 16, 17),
			shownLocation, String());
	else
		location = new ui::Label(ui::XY(locationCaptionWidth + 4, locationY), ui::XY(w - locationCaptionWidth - 14, 17),
			shownLocation);
	insert(LeftAligned(location));

	ui::Label *websiteCaption =
		insert(Caption(ui::XY(4, locationY + location->Size.y + 2), ui::XY(38, 15), "Website:"));
	ui::Label *website = insert(LeftAligned(new ui::Label(ui::XY(websiteCaption->Size.x + 8, websiteCaption->Position.y),
		ui::XY(w - websiteCaption->Size.x - 16, 15), OrNotProvided(profile.website.DecodeUtf8(true)))));

	ui::Label *savesCaption =
		insert(Caption(ui::XY(4, websiteCaption->Position.y + website->Size.y + 2), ui::XY(35, 15), "Saves:"));
	// The figures are indented under their heading, one row under the other.
	int rowY = savesCaption->Position.y + savesCaption->Size.y;
	// The caption width also places the value: captions start at x 12, so after one 30 wide the
	// value starts at 42, right where the caption ends.
	struct Figure
	{
		const char *caption;
		int captionWidth;
		String value;
	};
	const Figure figures[] = {
		{ "Count:", 30, Decimal(profile.saveCount) },
		{ "Average Score:", 70, StringComposer().AppendFloat(profile.averageScore).ToString() },
		{ "Highest Score:", 69, Decimal(profile.highestScore) },
	};
	for (const Figure &figure : figures)
	{
		ui::Label *caption = insert(Caption(ui::XY(12, rowY), ui::XY(figure.captionWidth, 15),
			ByteString(figure.caption).DecodeLatin1()));
		ui::Label *value = insert(LeftAligned(
			new ui::Label(ui::XY(caption->Size.x + 12, rowY), ui::XY(w - caption->Size.x - 16, 15), figure.value)));
		rowY += value->Size.y;
	}

	ui::Label *biographyCaption = insert(Caption(ui::XY(4, rowY + 2), ui::XY(50, 15), "Biography:"));
	const ui::XY biographyPosition(4, biographyCaption->Position.y + 17), biographySize(w - 12, -1);
	if (editable)
	{
		auto *box = new ui::Textbox(biographyPosition, biographySize, shownBiography, String());
		box->RestrictInput(ui::Textbox::PrintableLines);
		box->SetMaxLength(BiographyLimit);
		box->Action = new BioChangedAction(this);
		biography = box;
	}
	else
		biography = new ui::Label(biographyPosition, biographySize, shownBiography);
	LeftAligned(biography)->Style.VerticalAlign = 0;
	biography->SetWrapping(true);
	insert(biography);

	// Leaves ten pixels under the biography. FitScrollArea uses the same sum, and the two must
	// agree or the first edit would shift the end of the content.
	scrollPanel->InnerSize = ui::XY(w, biography->Position.y + biography->Size.y + 10);
}

void ProfileActivity::FitScrollArea()
{
	if (!scrollPanel)
		return;
	// Where the content's end lies in the panel, taken before InnerSize changes. The panel is 284
	// high: content of 400 scrolled to its end has an offset of -116, and 400 - 116 = 284. If it
	// then grows to 412, ScrollTo gets 128.
	const int oldEnd = scrollPanel->InnerSize.y + scrollPanel->ViewportOffset.y;
	scrollPanel->InnerSize = ui::XY(Size.x, biography->Position.y + biography->Size.y + 10);
	if (oldEnd == scrollPanel->Size.y)
		scrollPanel->ScrollTo(scrollPanel->InnerSize.y - scrollPanel->Size.y);
}

// Starts at most one save per window, as saving is never lowered again. Only the location and the
// biography are overwritten, so the request carries the other profile fields as they were loaded.
void ProfileActivity::Save(ui::Button *pressed)
{
	if (loading || saving || !editable || !scrollPanel)
		return;
	pressed->Enabled = false;
	pressed->ChangeText("Saving...");
	saving = true;
	profile.location = location->CurrentText();
	profile.biography = biography->CurrentText();
	RequestBroker::Ref().Submit(client.SaveUserInfoAsync(profile), this, 0);
}

void ProfileActivity::ReceiveResult(void *result, int)
{
	if (loading)
	{
		// The loaded profile is owned here and freed on return. After a null result no page is
		// built, and Save keeps refusing because scrollPanel is still null.
		std::unique_ptr<UserInfo> delivered(static_cast<UserInfo *>(result));
		loading = false;
		if (delivered)
			setUserInfo(*delivered);
	}
	else if (saving)
		Finish();
}

void ProfileActivity::ReceiveFailure(int)
{
	// A failed load leaves loading up, which picks the wording. The text is composed before the
	// lock is taken, so the lock is held only briefly.
	String text = (loading ? String("Could not load user info: ") : String("Could not save user info: ")) +
		client.GetLastError();
	std::lock_guard<std::mutex> lock(failureLock);
	failureText = std::move(text);
	failed = true;
}

void ProfileActivity::OnTick(float)
{
	// Copied under the lock, which is released before the message box opens; otherwise a worker
	// reporting a failure would wait until the box closes. Lowering the flag first keeps a further
	// tick from showing the same error again.
	String text;
	{
		std::lock_guard<std::mutex> lock(failureLock);
		if (!failed)
			return;
		failed = false;
		text = failureText;
	}
	ErrorMessage::Blocking("Error", text);
	Finish();
}

void ProfileActivity::OnDraw()
{
	Canvas *canvas = DrawingCanvas();
	canvas->EraseRect(Position.x - 2, Position.y - 2, Size.x + 3, Size.y + 3);
	canvas->DrawRect(Position.x, Position.y, Size.x, Size.y, 255, 255, 255, 255);
}

void ProfileActivity::OnTryExit(int)
{
	Finish();
}
