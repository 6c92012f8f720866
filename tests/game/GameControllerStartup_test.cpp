// A real game controller hearing the client's start-up check against the fake service
// (reached through the HTTP client's proxy): the service's notifications and the offer to
// update become entries on the game screen; the offer asks before it does anything.
#include <gtest/gtest.h>
#include "client/FakeService.h"
#include "core/Platform.h"
#include "game/GameControllerTestSupport.h"
#include "game/Notification.h"
#include "ui/ConfirmPrompt.h"

// Runs the client's start-up check from request to screen: a fake service is given one reply, the
// client is polled until the check is over, and the model's notifications are read back. The
// service is shared by the suite, while the client and controller are fresh for each test, so a
// test gives its reply before starting the services.
class GameControllerStartup : public GameControllerTest
{
protected:
	static void SetUpTestSuite()
	{
		fake = FakeService::StartBehindProxy("api.fake.invalid", "static.fake.invalid", "update.fake.invalid");
	}

	static void TearDownTestSuite() { FakeService::StopBehindProxy(fake); }

	static FakeService *fake;
};

FakeService *GameControllerStartup::fake = nullptr;

TEST_F(GameControllerStartup, NotificationsAndTheUpdateOfferReachTheGameScreen)
{
	Json::Value order;
	order["command"] = "startup";
	order["notifications"][0]["Text"] = "Contest this week";
	order["notifications"][0]["Link"] = "https://example.invalid/contest";
	order["updates"]["Beta"]["Build"] = 400;
	order["updates"]["Beta"]["File"] = "/beta.ptu";
	order["motd"] = "Welcome";
	fake->Command(order);
	// The first three hosts must match the names the fake service was started with.
	client->SetHosts({ "api.fake.invalid", "static.fake.invalid", "update.fake.invalid", "Velmora", "www.fake.invalid" });
	client->StartServices("");
	// The count bounds the wait: with 1 ms of sleep a turn it gives up after roughly 100 seconds
	// or more, and the assertion below fails instead of the test hanging.
	for (int i = 0; i < 100000 && client->StartupPending(); i++)
	{
		client->Poll();
		Platform::SleepMilliseconds(1);
	}
	ASSERT_FALSE(client->StartupPending());

	std::vector<String> messages;
	for (Notification *notification : Model().Notifications())
		messages.push_back(notification->message);
	// Three things were sent but two become entries: the message of the day is kept by the client.
	// The searches below leave the order of the entries open.
	ASSERT_EQ(messages.size(), 2u);
	EXPECT_NE(std::find(messages.begin(), messages.end(), String("Contest this week")), messages.end());
	EXPECT_NE(std::find(messages.begin(), messages.end(), GameController::UpdateNotificationText(1)), messages.end());
	EXPECT_EQ(client->CurrentMessageOfTheDay(), String("Welcome"));

	for (Notification *notification : Model().Notifications())
		if (notification->message == GameController::UpdateNotificationText(1))
		{
			notification->Activate();
			auto *prompt = dynamic_cast<ConfirmPrompt *>(engine.CurrentWindow);
			ASSERT_NE(prompt, nullptr);
			// The prompt is taken away unanswered, so the update is not confirmed. Popping does
			// not delete it, hence the delete.
			engine.PopWindow();
			delete prompt;
		}
}
