// Signing in and out in the real program against the fake service, as a user would:
// the sign-in button, the keyboard, and what the run leaves behind.
#include <sys/stat.h>
#include <json/json.h>
#include "client/http/Http.h"
#include "screens/ProgramRun.h"

namespace
{
// The sign-in window opens centred on the 629 x 424 window: its top edge is a white
// line 200 pixels long from (214, 168).
const char WaitForSignIn[] = "probe wait-line 214 168 200 || echo 'no sign-in window'\n";
const char WaitForSignInGone[] = "probe wait-line 214 168 200 gone || echo 'sign-in window stayed'\n";
// The left part of the bottom bar's sign-in button.
const char ClickSignInButton[] = "click 495 415\n";
// The sign-in button's box, and the name box of the sign-in window.
const char ButtonBox[] = "488 408 92 15";
const char NameBox[] = "222 193 184 17";

const char Password[] = "pa55 w0rd";
const char SessionId[] = "s3ss10n-4242";
const char SessionKey[] = "k3y-4242";

// Waits for the box to look as in the picture of an earlier step; prints the label and
// "same" or "differ" (when the wait ran out).
std::string WaitSame(const std::string &label, const std::string &picture, const char *box)
{
	return "probe wait-same \"$DATA/" + picture + "\" " + box + " && echo '" + label + " same' || echo '" + label +
		" differ'\n";
}

std::string Compare(const std::string &label, const std::string &first, const std::string &second, const char *box)
{
	return "echo \"" + label + " $(/usr/bin/python3 \"$PROBE\" compare \"$DATA/" + first + "\" \"$DATA/" + second +
		"\" " + box + ")\"\n";
}

Json::Value SignInRequests(const Json::Value &requests)
{
	Json::Value kept(Json::arrayValue);
	for (const Json::Value &request : requests)
		if (request["path"] == "/Login.json")
			kept.append(request);
	return kept;
}

class SignInProgramTest : public screentest::ProgramRunTest
{
protected:
	void SetUp() override
	{
		ProgramRunTest::SetUp();
		service->AddAccount("alice", Password, 42, SessionId, SessionKey, "None");
		// Not a first run: no offers on top of the game screen.
		WriteFile("velmo.pref", "{}");
	}

	// Neither what the program wrote nor its preferences hold a secret in the clear.
	void ExpectNoSecretsIn(const std::string &text, const std::string &where)
	{
		for (const char *secret : { Password, SessionId, SessionKey })
			EXPECT_EQ(text.find(secret), std::string::npos) << where << " holds " << secret;
	}

	mode_t PreferencesMode()
	{
		struct stat status{};
		EXPECT_EQ(stat((directory + "/velmo.pref").c_str(), &status), 0);
		return status.st_mode & 0777;
	}
};

TEST_F(SignInProgramTest, SignInKeepsTheSessionForTheNextRunAndSignOutEndsIt)
{
	// First run: the name, Tab, the password and Enter.
	screentest::ProgramOutcome run = Run(std::string("probe grab \"$DATA/signed-out.png\"\n") + ClickSignInButton +
		WaitForSignIn + "probe grab \"$DATA/open.png\"\n" +
		"xdotool type --delay 30 alice\nxdotool key Tab\nxdotool type --delay 30 '" + Password + "'\n" +
		"xdotool key Return\n" + WaitForSignInGone + "probe grab \"$DATA/signed-in.png\"\n" +
		Compare("button", "signed-out.png", "signed-in.png", ButtonBox));
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_EQ(run.output.find("no sign-in window"), std::string::npos) << run.output;
	EXPECT_EQ(run.output.find("sign-in window stayed"), std::string::npos) << run.output;
	EXPECT_NE(run.output.find("button differ"), std::string::npos) << "the button shows the name: " << run.output;

	const Json::Value signIns = SignInRequests(service->Requests());
	ASSERT_EQ(signIns.size(), 1u);
	EXPECT_EQ(signIns[0]["method"].asString(), "POST");
	char hash[33];
	Http::SignInHash(hash, "alice", Password);
	EXPECT_EQ(FakeService::FromBase64(signIns[0]["parts"][0]["value"].asString()), "alice");
	EXPECT_EQ(FakeService::FromBase64(signIns[0]["parts"][1]["value"].asString()), hash);
	EXPECT_FALSE(signIns[0]["headers"].isMember("x-auth-user-id"));
	EXPECT_FALSE(signIns[0]["headers"].isMember("x-auth-session-key"));

	Json::Value preferences;
	std::istringstream(FileText("velmo.pref")) >> preferences;
	EXPECT_EQ(preferences["User"]["Username"].asString(), "alice");
	EXPECT_EQ(preferences["User"]["ID"].asInt(), 42);
	EXPECT_EQ(PreferencesMode(), mode_t(0600));
	ExpectNoSecretsIn(FileText("stdout.txt") + FileText("stderr.txt") + run.output, "the first run's output");

	// Second run: the fake still knows the session, so the user is signed in from the
	// start and the name box shows the name; "Sign Out" signs out.
	run = Run(WaitSame("start", "signed-in.png", ButtonBox) + "probe grab \"$DATA/second.png\"\n" +
		ClickSignInButton + WaitForSignIn + "probe grab \"$DATA/open-again.png\"\n" +
		Compare("namebox", "open.png", "open-again.png", NameBox) +
		"click 224 247\n" + WaitForSignInGone + WaitSame("signout", "signed-out.png", ButtonBox) +
		"probe grab \"$DATA/out-again.png\"\n");
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_NE(run.output.find("start same"), std::string::npos) << run.output;
	EXPECT_NE(run.output.find("namebox differ"), std::string::npos) << "the name is in the box: " << run.output;
	EXPECT_NE(run.output.find("signout same"), std::string::npos) << "\"[sign in]\" again: " << run.output;
	EXPECT_EQ(SignInRequests(service->Requests()).size(), 1u) << "signing out sends nothing";
	const std::string stored = FileText("velmo.pref");
	EXPECT_EQ(stored.find(SessionKey), std::string::npos) << stored;
	std::istringstream(stored) >> preferences;
	EXPECT_FALSE(preferences["User"].isObject()) << stored;
	EXPECT_EQ(PreferencesMode(), mode_t(0600));
	ExpectNoSecretsIn(FileText("stdout.txt") + FileText("stderr.txt") + run.output, "the second run's output");
}

TEST_F(SignInProgramTest, ANameWithAnAtSignSendsNothingAndTheWindowGrowsUnderTheHint)
{
	// The window's left edge runs white from its top down to the buttons, 17 pixels above
	// its bottom: 70 pixels before the hint, well over 100 with it.
	const screentest::ProgramOutcome run = Run(std::string(ClickSignInButton) + WaitForSignIn +
		"xdotool type --delay 30 'alice@example.com'\nxdotool key Return\n" +
		"probe wait-column 214 168 100 || echo 'did not grow'\nprobe grab \"$DATA/hint.png\"\n");
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_EQ(run.output.find("no sign-in window"), std::string::npos) << run.output;
	EXPECT_EQ(run.output.find("did not grow"), std::string::npos) << run.output;
	EXPECT_EQ(SignInRequests(service->Requests()).size(), 0u);
	EXPECT_EQ(FileText("opened.log"), "") << "nothing is opened";
}

// The sign-in runs on the main thread: while its reply trickles, slow enough to last
// the request's minute, the main loop waits on it, and SIGTERM must end it at once.
TEST_F(SignInProgramTest, SigtermEndsASignInWhoseReplyTricklesAndWritesThePreferences)
{
	Json::Value slow;
	slow["delay"] = 0.5;
	service->Behave("/Login.json", "trickle", slow);
	const screentest::ProgramOutcome run = RunUntilAsked(std::string(ClickSignInButton) + WaitForSignIn +
			"xdotool type --delay 30 alice\nxdotool key Tab\nxdotool type --delay 30 '" + Password + "'\n" +
			"xdotool key Return\n" + screentest::AwaitAsked + screentest::StartClock + "kill -TERM $pid\n" +
			screentest::AwaitQuickExit,
		{ "/Login.json" });
	EXPECT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_NE(run.output.find("ended after"), std::string::npos) << run.output;
	EXPECT_EQ(run.output.find("no sign-in window"), std::string::npos) << run.output;
	EXPECT_EQ(run.output.find("never asked"), std::string::npos) << run.output;
	// Stored only at exit.
	Json::Value stored;
	std::istringstream(FileText("velmo.pref")) >> stored;
	EXPECT_EQ(stored["Scale"], Json::Value(1)) << FileText("velmo.pref");
	EXPECT_TRUE(stored.isMember("WindowX")) << FileText("velmo.pref");
	EXPECT_FALSE(stored["User"].isObject()) << "the sign-in never completed: " << FileText("velmo.pref");
}
}
