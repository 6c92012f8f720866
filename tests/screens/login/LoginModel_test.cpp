// The sign-in model against the fake service, watched through recording views.
#include "client/http/Http.h"
#include "screens/ScreenTestKit.h"
#include "screens/login/LoginModel.h"
#include "screens/login/LoginView.h"

namespace
{
using screentest::NoteLog;

// Writes each notification with what the model says at that moment.
class RecordingView : public LoginView
{
public:
	RecordingView(std::string name, NoteLog &log) : LoginView(String()), name(std::move(name)), log(log) {}
	void NotifyStatusChanged(LoginModel *sender) override
	{
		log.push_back(name + " " + sender->StatusText().EncodeUtf8() + (sender->LoggedIn() ? " [in]" : ""));
	}

private:
	std::string name;
	NoteLog &log;
};

class LoginModelTest : public screentest::ScreenTest
{
protected:
	NoteLog log;
	std::unique_ptr<LoginModel> model;
	std::unique_ptr<RecordingView> view;

	void SetUp() override
	{
		ScreenTest::SetUp();
		fake->AddAccount("alice", "right pass", 42, "sess-42", "key-42", "None");
		fake->AddAccount("root", "admin pass", 1, "sess-1", "key-1", "Admin");
		fake->AddAccount("mia", "mod pass", 7, "sess-7", "key-7", "Mod");
		model = std::make_unique<LoginModel>(*client);
		view = std::make_unique<RecordingView>("view", log);
		model->AddObserver(view.get());
	}
};

TEST_F(LoginModelTest, ANameWithAnAtSignGetsTheHintAndSendsNothing)
{
	model->Login("alice@example.com", "right pass");
	const std::string hint = "Use your Velmora account to log in, not your email. If you don't have a Velmora "
							 "account, you can create one at https://www.screens.test/Register.html";
	EXPECT_EQ(log, NoteLog{ "view " + hint });
	EXPECT_FALSE(model->LoggedIn());
	EXPECT_EQ(model->Session().userId, 0);
	EXPECT_EQ(Requests().size(), 0u);
}

TEST_F(LoginModelTest, AGoodSignInFillsTheSessionWithItsElevation)
{
	struct Case
	{
		const char *name, *password;
		int id;
		ElevationLevel elevation;
	};
	for (const Case &c : { Case{ "alice", "right pass", 42, ElevationNone }, Case{ "root", "admin pass", 1, ElevationAdmin },
			 Case{ "mia", "mod pass", 7, ElevationModerator } })
	{
		SCOPED_TRACE(c.name);
		log.clear();
		model->Login(c.name, c.password);
		EXPECT_EQ(log, (NoteLog{ "view Logging in...", "view Logged in [in]" }));
		const UserSession session = model->Session();
		EXPECT_EQ(session.userId, c.id);
		EXPECT_EQ(session.username, c.name);
		EXPECT_EQ(session.elevation, c.elevation);
		EXPECT_FALSE(session.sessionId.empty());
		// The model only holds it: the client's user changes when the screen ends.
		EXPECT_EQ(client->CurrentUser().userId, 0);
	}
}

TEST_F(LoginModelTest, ARefusalShowsTheServiceTextAndAnHttpFailureItsLine)
{
	model->Login("alice", "wrong pass");
	ASSERT_EQ(log.size(), 2u);
	EXPECT_EQ(log[0], "view Logging in...");
	EXPECT_EQ(log[1], "view " + client->GetLastError().EncodeUtf8());
	EXPECT_NE(client->GetLastError().EncodeUtf8(), "");
	EXPECT_EQ(model->Session().userId, 0);

	fake->Behave("/Login.json", "status", [] {
		Json::Value extra;
		extra["status"] = 503;
		extra["body"] = "down";
		return extra;
	}());
	log.clear();
	model->Login("alice", "right pass");
	ASSERT_EQ(log.size(), 2u);
	EXPECT_EQ(log[1].rfind("view HTTP Error 503", 0), 0u) << log[1];
	EXPECT_FALSE(model->LoggedIn());
	EXPECT_EQ(model->Session().userId, 0);
	EXPECT_TRUE(model->Session().sessionKey.empty());
}

TEST_F(LoginModelTest, EveryViewHearsEveryChangeInAttachOrder)
{
	RecordingView second("second", log);
	model->AddObserver(&second);
	model->Login("alice", "right pass");
	EXPECT_EQ(log, (NoteLog{ "view Logging in...", "second Logging in...", "view Logged in [in]",
					   "second Logged in [in]" }));
}
}
