// The service's authentication headers and multipart/form-data bodies.
#include <cstring>
#include <string_view>
#include <vector>
#include "client/http/Http.h"
#include "client/http/Md5.h"
#include "client/http/private/FormBoundary.h"

namespace
{
	// The order must match the arithmetic in BoundaryIndex, because GrowBoundary counts by index
	// and then appends the character at that index.
	constexpr char BoundaryCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
	constexpr int BoundaryCharacterCount = 62;

	// Gives a byte's position in BoundaryCharacters, so 'A' is 10 and 'a' is 36; -1 marks bytes
	// that can never extend a boundary and so need no counting.
	int BoundaryIndex(unsigned char byte)
	{
		if (byte >= '0' && byte <= '9')
			return byte - '0';
		if (byte >= 'A' && byte <= 'Z')
			return byte - 'A' + 10;
		if (byte >= 'a' && byte <= 'z')
			return byte - 'a' + 36;
		return -1;
	}

	// Grows the boundary one character at a time, always by the character that
	// follows the current boundary least often in the values, until it occurs in
	// none of them. Empty when the limit (0: none) is reached first.
	ByteString GrowBoundary(const std::vector<std::string_view> &values, ByteString boundary, std::size_t limit)
	{
		while (true)
		{
			// Counts start again each round because they describe what follows the current
			// boundary, which has just grown.
			int counts[BoundaryCharacterCount] = {};
			std::size_t length = boundary.size();
			for (auto value : values)
			{
				// An empty boundary precedes every byte, so the first round without a prefix is a
				// plain tally of characters.
				if (length == 0)
				{
					for (unsigned char byte : value)
						if (int index = BoundaryIndex(byte); index >= 0)
							counts[index]++;
					continue;
				}
				// A value no longer than the boundary cannot hold it plus a following character,
				// so it cannot contain any extension of it.
				if (value.size() <= length)
					continue;
				// Stepping by one finds overlapping matches: with boundary "00", the value "0001"
				// counts '0' at the first match and '1' at the second. A match at the very end has
				// no follower and is not counted.
				for (std::size_t at = value.find(boundary); at != std::string_view::npos && at + length < value.size();
					at = value.find(boundary, at + 1))
					if (int index = BoundaryIndex((unsigned char)value[at + length]); index >= 0)
						counts[index]++;
			}
			// Ties go to the earliest character, so the same values and prefix give the same
			// boundary.
			int best = 0;
			for (int i = 1; i < BoundaryCharacterCount; i++)
				if (counts[i] < counts[best])
					best = i;
			boundary.push_back(BoundaryCharacters[best]);
			// Zero means the lengthened boundary occurs nowhere. The search shrinks fast: among
			// 1000 letters and digits some character occurs at most 16 times, and 16 matches
			// cannot be followed by all 62 characters, so two characters suffice.
			if (counts[best] == 0)
				return boundary;
			// Tested after the success check, so a boundary of exactly the limit's length is still
			// accepted.
			if (limit && boundary.size() >= limit)
				return ByteString();
		}
	}

	// A name splits at its first colon: "file:a.png" becomes name="file" and filename="a.png".
	void AppendPart(ByteString &body, const ByteString &boundary, std::string_view name, std::string_view value)
	{
		body += "--";
		body += boundary;
		body += "\r\nContent-transfer-encoding: binary\r\ncontent-disposition: form-data; name=\"";
		auto colon = name.find(':');
		if (colon == std::string_view::npos)
			body += name;
		else
		{
			body += name.substr(0, colon);
			body += "\"; filename=\"";
			body += name.substr(colon + 1);
		}
		// The blank line ends the part's headers; the line break after the value belongs to the
		// next delimiter, not to the data.
		body += "\"\r\n\r\n";
		body += value;
		body += "\r\n";
	}

	void AppendClosing(ByteString &body, const ByteString &boundary)
	{
		body += "--";
		body += boundary;
		body += "--\r\n";
	}

	// Shared by the two C-style form operations: body, request and headers.
	template<class Length>
	HttpConnection *StartForm(const char *url, const char *const *names, const char *const *values, const Length *lengths,
		const char *user, const char *password, const char *session, bool &noBoundary)
	{
		// Lets PostForm tell a failed boundary search, where no request was started, from any
		// other result.
		noBoundary = false;
		ByteString body, boundary;
		if (names)
		{
			// These are views of the caller's values, which must stay alive until AppendPart has
			// copied them. Given lengths allow zero bytes inside a value; without them each value
			// ends at its first zero byte.
			std::vector<std::string_view> fieldValues;
			for (int i = 0; names[i]; i++)
				fieldValues.emplace_back(values[i], lengths ? std::size_t(lengths[i]) : std::strlen(values[i]));
			boundary = Http::FormBoundary(fieldValues, ByteString());
			if (boundary.empty())
			{
				noBoundary = true;
				return nullptr;
			}
			for (int i = 0; names[i]; i++)
				AppendPart(body, boundary, names[i], fieldValues[i]);
			AppendClosing(body, boundary);
		}
		// Null names send no body, while an empty list still sends a closing delimiter, "--0--"
		// and a line break.
		HttpConnection *connection = Http::StartFreshRequest(url, names ? body.data() : nullptr, int(body.size()));
		if (user)
		{
			if (password)
			{
				// Hashes user, "-" and password in pieces, giving the same digest as the joined
				// string in AddAuthHeaders. The field names go into their own header and are not
				// hashed.
				Md5 context;
				Md5::Init(context);
				Md5::Update(context, user, unsigned(std::strlen(user)));
				Md5::Update(context, "-", 1);
				if (names)
				{
					ByteString objects;
					for (int i = 0; names[i]; i++)
					{
						// Names are joined by spaces without their filename part: "file:a.png" and
						// "title" give "file title".
						if (i)
							objects += ' ';
						std::string_view name(names[i]);
						objects += name.substr(0, name.find(':'));
					}
					Http::AddHeader(connection, "X-Auth-Objects", objects.c_str());
				}
				Md5::Update(context, password, unsigned(std::strlen(password)));
				unsigned char digest[16];
				Md5::Final(digest, context);
				char hash[33];
				Md5::HexOf(hash, digest);
				Http::AddHeader(connection, "X-Auth-Hash", hash);
			}
			if (session)
			{
				Http::AddHeader(connection, "X-Auth-User-Id", user);
				Http::AddHeader(connection, "X-Auth-Session-Key", session);
			}
			else
				Http::AddHeader(connection, "X-Auth-User", user);
		}
		// The header must carry the very boundary used to build the body, or the parts cannot be
		// found.
		if (names)
			Http::SetMultipartContentType(connection, boundary);
		return connection;
	}

	// The views point into the map, which must outlive them unchanged.
	std::vector<std::string_view> MapValues(const std::map<ByteString, ByteString> &fields)
	{
		std::vector<std::string_view> values;
		for (auto &field : fields)
			values.emplace_back(field.second);
		return values;
	}
}

namespace Http
{
	void AddAuthHeaders(HttpConnection *connection, const char *user, const char *password, const char *session)
	{
		if (!user)
			return;
		if (password)
		{
			ByteString hashed = ByteString(user) + "-" + password;
			char hash[33];
			Md5::HexDigest(hash, hashed.data(), int(hashed.size()));
			AddHeader(connection, "X-Auth-Hash", hash);
		}
		// An empty session counts as none here, whereas StartForm tests only for null.
		if (session && *session)
		{
			AddHeader(connection, "X-Auth-User-Id", user);
			AddHeader(connection, "X-Auth-Session-Key", session);
		}
		else
			AddHeader(connection, "X-Auth-User", user);
	}

	void SetCredentials(HttpConnection *connection, const char *user, const char *password, const char *session)
	{
		if (user && *user)
			AddAuthHeaders(connection, user, password, session);
	}

	char *PostForm(const char *url, const char *const *names, const char *const *values, const std::size_t *lengths,
		const char *user, const char *password, const char *session, int *status, int *length)
	{
		bool noBoundary;
		HttpConnection *connection = StartForm(url, names, values, lengths, user, password, session, noBoundary);
		// There is no connection to finish, so the outputs are filled in here with status 600 and
		// length 0.
		if (noBoundary)
		{
			if (status)
				*status = HttpInternalError;
			if (length)
				*length = 0;
			return nullptr;
		}
		return Finish(connection, status, length);
	}

	HttpConnection *StartFormPost(const char *url, const char *const *names, const char *const *values, const int *lengths,
		const char *user, const char *password, const char *session)
	{
		bool noBoundary;
		return StartForm(url, names, values, lengths, user, password, session, noBoundary);
	}

	ByteString FormBoundary(const std::vector<std::string_view> &values, ByteString prefix)
	{
		return GrowBoundary(values, std::move(prefix), FormBoundaryLimit);
	}

	// With no limit the search runs until it succeeds, so the result is never empty and is at
	// least one character longer than the prefix.
	ByteString PickBoundary(const std::map<ByteString, ByteString> &fields, ByteString prefix)
	{
		return GrowBoundary(MapValues(fields), std::move(prefix), 0);
	}

	// The boundary must not occur in any value; PickBoundary over the same fields gives such a
	// one. Parts follow the map's key order.
	ByteString BuildMultipartBody(const std::map<ByteString, ByteString> &fields, ByteString boundary)
	{
		ByteString body;
		for (auto &field : fields)
			AppendPart(body, boundary, field.first, field.second);
		AppendClosing(body, boundary);
		return body;
	}

	bool SetMultipartContentType(HttpConnection *connection, ByteString boundary)
	{
		return AddHeader(connection, ByteString("Content-type"), "multipart/form-data; boundary=" + boundary);
	}

	// The password is hashed before joining, unlike in AddAuthHeaders, so the two hashes are not
	// interchangeable.
	void SignInHash(char out[33], const char *user, const char *password)
	{
		char passwordHash[33];
		Md5::HexDigest(passwordHash, password, int(std::strlen(password)));
		ByteString hashed = ByteString(user) + "-" + passwordHash;
		Md5::HexDigest(out, hashed.data(), int(hashed.size()));
	}
}
