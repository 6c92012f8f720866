#pragma once
// C-style text and file helpers for code that hands malloc'd blocks around;
// every block they return is released by the caller with free.

struct StringListNode
{
	char *text;
	StringListNode *next;
};

// A malloc'd copy; null for null (or when memory runs out).
char *CopyCString(const char *text);

// Puts a node holding a copy of text in front of the list; returns the previous head.
StringListNode *StringListPush(StringListNode **head, const char *text);

// 1 when some node holds the same bytes (two nulls count as equal), else 0.
int StringListContains(StringListNode *head, const char *text);

// Frees every node with its text and leaves the head null.
void StringListFree(StringListNode **head);

// Appends the percent-encoding of source to destination, which needs room for
// three bytes per source byte plus the terminator. A null source appends nothing.
void PercentEncodeInto(char *destination, const char *source);

// strcat; a null source appends nothing.
void ConcatCString(char *destination, const char *source);

// std::strtod as the "C" locale reads numbers, with '.' for the decimal point whatever
// locale the program (or a script, through os.setlocale) chose.
double CStringToDouble(const char *text, char **end = nullptr);

// The whole file in a malloc'd block with its length in size; null when the file is
// missing, empty, unreadable, too large for an int or no regular file (never waiting
// on a FIFO).
void *ReadWholeFile(const char *path, int *size);
