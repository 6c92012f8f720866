#pragma once
// A fixture for tests against the fake service: one fake for the whole test program,
// reached through the HTTP client's proxy under the test hosts' names, emptied before
// each test, which runs in a scratch working directory.
#include "client/FakeService.h"
#include "client/RequestBroker.h"
#include "client/ScratchDirectory.h"
#include "client/ServiceHosts.h"

class FakeServiceTest : public ScratchDirectoryTest
{
protected:
	static inline const ServiceHosts TestHosts = { "api.fake.invalid", "static.fake.invalid", "update.fake.invalid",
		"Velmora", "www.fake.invalid" };

	static void SetUpTestSuite()
	{
		fake = FakeService::StartBehindProxy(TestHosts.api, TestHosts.staticContent, TestHosts.update);
	}

	static void TearDownTestSuite()
	{
		// Nothing of the broker's may still be talking to the fake.
		RequestBroker::Ref().StopWorker();
		FakeService::StopBehindProxy(fake);
	}

	void SetUp() override
	{
		ScratchDirectoryTest::SetUp();
		fake->Reset();
	}

	// The one request the fake has seen.
	Json::Value OnlyRequest()
	{
		Json::Value requests = fake->Requests();
		EXPECT_EQ(requests.size(), 1u);
		return requests.size() ? requests[0] : Json::Value();
	}

	static inline FakeService *fake = nullptr;
};
