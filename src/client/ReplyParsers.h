#pragma once
// The four parsers of the service's asynchronous replies. None sets the client's last
// error: the reply check before them does.
#include "client/APIResultParser.h"
#include "core/String.h"

// The sentinel 1 (no object) when "Status" is 1, else null.
class StatusParser : public APIResultParser
{
public:
	void *Parse(const char *data, int length) override;
	void FreeResult(void *result) override;
};

// A new UserInfo from the root's "User" object.
class UserInfoParser : public APIResultParser
{
public:
	void *Parse(const char *data, int length) override;
	void FreeResult(void *result) override;
};

// A new OnlineSave from a save's details.
class SaveInfoParser : public APIResultParser
{
public:
	void *Parse(const char *data, int length) override;
	void FreeResult(void *result) override;
};

// A new std::vector<SaveComment *> from the root array.
class CommentsParser : public APIResultParser
{
public:
	// The service's own account, named by the client's settings.
	explicit CommentsParser(ByteString specialAccount);
	void *Parse(const char *data, int length) override;
	void FreeResult(void *result) override;

private:
	ByteString specialAccount;
};
