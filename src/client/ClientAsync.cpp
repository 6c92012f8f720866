// The API calls that run on the request broker's worker instead of waiting.
#include <map>
#include <string>
#include "client/APIRequest.h"
#include "client/Client.h"
#include "client/ReplyParsers.h"
#include "client/UserInfo.h"
#include "client/WebRequest.h"
#include "core/TextHelpers.h"

APIRequest *Client::GetUserInfoAsync(const ByteString &username)
{
	// Encoded whole, so that a name cannot end the query or add to it.
	return new APIRequest(ApiUrl("/User.json?Name=" + PercentEncodeUnreserved(username)), new UserInfoParser(), 0,
		nullptr, 0);
}

APIRequest *Client::GetSaveAsync(int saveID, int saveDate)
{
	ByteString path = "/Browse/View.json?ID=" + std::to_string(saveID);
	if (saveDate)
		path += "&Date=" + std::to_string(saveDate);
	return new APIRequest(ApiUrl(path), new SaveInfoParser(), 0, nullptr, 0);
}

APIRequest *Client::GetCommentsAsync(int saveID, int start, int count)
{
	return new APIRequest(ApiUrl("/Browse/Comments.json?ID=" + std::to_string(saveID) + "&Start=" + std::to_string(start)
		+ "&Count=" + std::to_string(count)), new CommentsParser(Hosts().specialAccount), 0, nullptr, 0);
}

APIRequest *Client::SaveUserInfoAsync(const UserInfo &info)
{
	// A map: the fields go out in the order of their names.
	std::map<ByteString, ByteString> fields = {
		{ "Location", info.location.EncodeUtf8() },
		{ "Biography", info.biography.EncodeUtf8() },
	};
	return new APIRequest(ApiUrl("/Profile.json"), fields, new StatusParser(), 0, nullptr, 0);
}

WebRequest *Client::RequestSaveDataAsync(int saveID, int saveDate)
{
	ByteString path = "/" + std::to_string(saveID);
	if (saveDate)
		path += "_" + std::to_string(saveDate);
	return new WebRequest("http://" + Hosts().staticContent + path + ".svf", 0, nullptr, 0);
}
