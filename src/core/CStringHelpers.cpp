#include "core/CStringHelpers.h"

#include "core/PercentEncoding.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
	node->text = CopyCString(text);
	node->next = previous;
	*head = node;
	return previous;
}

int StringListContains(StringListNode *head, const char *text)
{
	for (StringListNode *node = head; node; node = node->next)
	{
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
	std::FILE *file = std::fopen(path, "rb");
	if (!file)
		return nullptr;
	long length = -1;
	if (!std::fseek(file, 0, SEEK_END))
		length = std::ftell(file);
	if (length <= 0 || length > INT_MAX || std::fseek(file, 0, SEEK_SET))
	{
		std::fclose(file);
		return nullptr;
	}
	void *buffer = std::malloc(std::size_t(length));
	if (!buffer)
	{
		std::fclose(file);
		return nullptr;
	}
	std::size_t read = std::fread(buffer, std::size_t(length), 1, file);
	std::fclose(file);
	if (read != 1)
	{
		std::free(buffer);
		return nullptr;
	}
	*size = int(length);
	return buffer;
}
