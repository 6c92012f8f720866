/*
 * Turns reply texts into heap objects or a sentinel, passed on as void pointers. Each Parse hands
 * a reader to ParseOrNull, which reads the document and turns a std::exception into null.
 * FreeResult casts the pointer back to the type its own Parse created, so a result must return to
 * the same kind of parser.
 */
#include "client/ReplyParsers.h"
#include <exception>
#include <vector>
#include "client/ReplyReaders.h"
#include "save/OnlineSave.h"

namespace
{
// Any error while reading makes the reply unusable.
template<class Read>
void *ParseOrNull(const char *data, Read read)
{
	try
	{
		return read(ReplyReaders::ReadDocument(data));
	}
	catch (const std::exception &)
	{
		return nullptr;
	}
}

// Only has to differ from null and points at no object, so StatusParser::FreeResult has nothing to
// release.
void *const StatusOne = reinterpret_cast<void *>(1);
}

void *StatusParser::Parse(const char *data, int)
{
	return ParseOrNull(data, [](const Json::Value &root) { return ReplyReaders::ReadStatusIsOne(root) ? StatusOne : nullptr; });
}

void StatusParser::FreeResult(void *)
{
}

void *UserInfoParser::Parse(const char *data, int)
{
	return ParseOrNull(data, [](const Json::Value &root) -> void * { return new UserInfo(ReplyReaders::ReadUserInfo(root)); });
}

void UserInfoParser::FreeResult(void *result)
{
	delete static_cast<UserInfo *>(result);
}

void *SaveInfoParser::Parse(const char *data, int)
{
	// The smart pointer gives up ownership here, so the object lives until FreeResult deletes it.
	return ParseOrNull(data, [](const Json::Value &root) -> void * { return ReplyReaders::ReadSaveInfo(root).release(); });
}

void SaveInfoParser::FreeResult(void *result)
{
	delete static_cast<OnlineSave *>(result);
}

CommentsParser::CommentsParser(ByteString specialAccount) : specialAccount(std::move(specialAccount))
{
}

void *CommentsParser::Parse(const char *data, int)
{
	return ParseOrNull(data, [this](const Json::Value &root) -> void * {
		// All or nothing: an error on the way drops what was read.
		std::vector<SaveComment> read;
		ReplyReaders::ReadComments(root, specialAccount, read);
		auto *comments = new std::vector<SaveComment *>();
		for (auto &comment : read)
			comments->push_back(new SaveComment(std::move(comment)));
		return comments;
	});
}

void CommentsParser::FreeResult(void *result)
{
	auto *comments = static_cast<std::vector<SaveComment *> *>(result);
	// Unlike a plain delete, the loop below cannot take the null of a failed parse.
	if (!comments)
		return;
	for (SaveComment *comment : *comments)
		delete comment;
	delete comments;
}
