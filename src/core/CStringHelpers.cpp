/*
 * Provides malloc-based string, list and file helpers, and number parsing that ignores the current
 * locale. List nodes own their text, which StringListPush copies with CopyCString and
 * StringListFree releases together with the node.
 */
#include "core/CStringHelpers.h"

#include "core/PercentEncoding.h"
#include "core/Platform.h"

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <stdexcept>
#include <vector>

char *CopyCString(const char *text)
{
	if (!text)
		return nullptr;
	std::size_t size = std::strlen(text) + 1;
	auto *copy = static_cast<char *>(std::malloc(size));
	if (copy)
		std::memcpy(copy, text, size);
	return copy;
}

StringListNode *StringListPush(StringListNode **head, const char *text)
{
	StringListNode *previous = *head;
	auto *node = static_cast<StringListNode *>(std::malloc(sizeof(StringListNode)));
	if (!node)
		return previous;
	// If the text is null or its copy fails, the node is still linked, with null text, so readers
	// of the list must allow for that.
	node->text = CopyCString(text);
	node->next = previous;
	*head = node;
	return previous;
}

int StringListContains(StringListNode *head, const char *text)
{
	for (StringListNode *node = head; node; node = node->next)
	{
		// strcmp cannot take null, so a null on either side is settled by comparing the pointers.
		if (!node->text || !text)
		{
			if (node->text == text)
				return 1;
			continue;
		}
		if (!std::strcmp(node->text, text))
			return 1;
	}
	return 0;
}

void StringListFree(StringListNode **head)
{
	StringListNode *node = *head;
	while (node)
	{
		// The link must be read before the node that holds it is freed.
		StringListNode *next = node->next;
		std::free(node->text);
		std::free(node);
		node = next;
	}
	*head = nullptr;
}

void PercentEncodeInto(char *destination, const char *source)
{
	if (!source)
		return;
	// The end is found once and then carried along by the encoder's return value; the terminator
	// is written after the last byte.
	char *out = destination + std::strlen(destination);
	for (; *source; ++source)
		out = PercentEncodeByte((unsigned char)*source, out);
	*out = '\0';
}

void ConcatCString(char *destination, const char *source)
{
	if (source)
		std::strcat(destination, source);
}

void *ReadWholeFile(const char *path, int *size)
{
	if (!path || !size)
		return nullptr;
	std::vector<char> data;
	ByteString error;
	// Its caller learns the size as an int.
	const Platform::FileLimit limit{ std::size_t(INT_MAX), "a file read whole" };
	// On every failure path the caller's size is left untouched, so it means something only when
	// the result is not null.
	if (Platform::ReadFile(path, data, error, limit) != Platform::FileRead::Read || data.empty())
		return nullptr;
	void *buffer = std::malloc(data.size());
	if (!buffer)
		return nullptr;
	std::memcpy(buffer, data.data(), data.size());
	*size = int(data.size());
	return buffer;
}

double CStringToDouble(const char *text, char **end)
{
	// Made once and never changed: the "C" locale object, which glibc keeps built in.
	static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
	// The static is initialised once, so if newlocale gave null, later calls throw as well.
	if (!classic)
		throw std::runtime_error("The C locale cannot be had");
	return strtod_l(text, end, classic);
}
