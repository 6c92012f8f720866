#pragma once
// A user's profile as the service sends it.
#include "core/String.h"

struct UserInfo
{
	int userId = 0;
	int age = 0;
	ByteString username;
	String biography;
	String location;
	ByteString website;
	int saveCount = 0;
	float averageScore = 0;
	int highestScore = 0;
	int topicCount = 0;
	int topicReplies = 0;
	int reputation = 0;
};

// One comment on a save.
struct SaveComment
{
	int authorId = 0;
	ByteString authorName;
	// The name as shown; the service's own account comes with a light-blue colour code.
	ByteString formattedAuthorName;
	String comment;
};
