#pragma once
// A user's public profile: name, avatar, age, location, web site, save figures and
// biography. On the signed-in user's own profile the location and the biography can be
// edited and saved, and the service's avatar page opened in the browser. The window
// shows itself when made and deletes itself when it closes; the opener keeps nothing.
#include <atomic>
#include <mutex>
#include "client/RequestListener.h"
#include "client/UserInfo.h"
#include "core/String.h"
#include "ui/Activity.h"

class Client;

namespace ui
{
class Button;
class Label;
class ScrollPanel;
}

class ProfileActivity : public WindowActivity, public RequestListener
{
public:
	static constexpr int Width = 236;
	static constexpr int Height = 300;
	static constexpr std::size_t BiographyLimit = 20000;

	ProfileActivity(Client &client, ByteString username);
	~ProfileActivity() override;

	void setUserInfo(UserInfo newProfile);
	// The content follows the biography's height; the end stays in view when it was.
	void FitScrollArea();

	void OnTick(float dt) override;
	void OnDraw() override;
	void OnTryExit(int method) override;
	void ReceiveResult(void *result, int identifier) override;
	// On the request broker's worker: only recorded, and shown at the next tick.
	void ReceiveFailure(int identifier) override;

	// Null until the profile has arrived.
	ui::ScrollPanel *ScrollArea() const { return scrollPanel; }
	ui::Label *LocationField() const { return location; }
	ui::Label *BiographyField() const { return biography; }
	// Null on other users' profiles.
	ui::Button *SaveButton() const { return saveButton; }
	ui::Button *CloseButton() const { return closeButton; }
	bool Editable() const { return editable; }

private:
	void Save(ui::Button *pressed);

	Client &client;
	ui::ScrollPanel *scrollPanel = nullptr;
	ui::Label *location = nullptr;
	ui::Label *biography = nullptr;
	ui::Button *saveButton = nullptr;
	ui::Button *closeButton = nullptr;
	UserInfo profile;
	bool editable;
	// Written on the main thread, read where a failure arrives.
	std::atomic<bool> loading{ false };
	std::atomic<bool> saving{ false };
	// The failure text is written before the flag is raised, both under the lock.
	std::mutex failureLock;
	bool failed = false;
	String failureText;
};
