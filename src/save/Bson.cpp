/*
 * Builds BSON documents in a growable buffer and walks received ones inside fixed bounds. Building
 * runs from Start through the appends to Finish; an append reserves room for its whole element
 * before writing a byte, and length words stay 0 until their document is closed. Walking starts at
 * Begin or Enter; Arrive measures an element once, and Next and the value readers rely on that
 * measurement. Failures end up in a per-thread hook, in error bits or in a return of -1.
 */
#include "save/Bson.h"

#include "save/SaveNumbers.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
thread_local Bson::FailureHook currentHook = nullptr;

constexpr int InitialCapacity = 128;

// The hook may leave by throwing; if it returns, the process exits, so callers need no code for
// the case where this comes back.
[[noreturn]] void Fatal(const char *message)
{
	if (currentHook)
		currentHook(message);
	std::fprintf(stderr, "error: %s\n", message);
	std::exit(-5);
}

// Unlike Fatal, this returns when the hook does, so the caller still has to fail the append
// itself.
void ReportBadKey()
{
	if (currentHook)
		currentHook("BSON error.");
}

int32_t ReadWord(const char *at)
{
	const auto *b = reinterpret_cast<const unsigned char *>(at);
	return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

void WriteWord(char *at, int32_t value)
{
	auto v = uint32_t(value);
	for (int k = 0; k < 4; ++k)
		at[k] = char((v >> (8 * k)) & 0xFF);
}

int64_t ReadLong(const char *at)
{
	// Going through uint32_t stops sign extension: a low word of 0xFFFFFFFF taken as a signed int
	// would fill the upper half with ones.
	uint64_t low = uint32_t(ReadWord(at));
	uint64_t high = uint32_t(ReadWord(at + 4));
	return int64_t(low | high << 32);
}

double ReadDouble(const char *at)
{
	uint64_t bits = uint64_t(ReadLong(at));
	double value;
	std::memcpy(&value, &bits, sizeof(value));
	return value;
}

// Size of an element's value by its type, reading only below `limit`; -1 when the value
// (or the length word it starts with) would reach past the limit or cannot be right.
long long ValueSize(int type, const char *value, const char *limit)
{
	// Sizes are computed in long long so that adding a header to a length word near INT_MAX cannot
	// wrap and pass the bounds tests.
	long long available = limit - value;
	auto fixed = [available](long long size) { return size <= available ? size : -1; };
	auto lengthWord = [&](long long &length) {
		if (available < 4)
			return false;
		length = ReadWord(value);
		return true;
	};
	long long length = 0;
	switch (type)
	{
	case Bson::TypeUndefined:
	case Bson::TypeNull:
		return 0;
	case Bson::TypeBool:
		return fixed(1);
	case Bson::TypeInt32:
		return fixed(4);
	case Bson::TypeDouble:
	case Bson::TypeDate:
	case Bson::TypeTimestamp:
	case Bson::TypeInt64:
		return fixed(8);
	case Bson::TypeObjectId:
		return fixed(12);
	case Bson::TypeString:
	case Bson::TypeCode:
	case Bson::TypeSymbol:
		// The text is handed out as a C string, so its own terminator must be inside.
		if (!lengthWord(length) || length < 1 || 4 + length > available || value[4 + length - 1] != 0)
			return -1;
		// The length word counts the terminator: "hi" stores 3 and takes 4 + 3 = 7 bytes.
		return 4 + length;
	case Bson::TypeBinary:
		if (!lengthWord(length) || length < 0 || 5 + length > available)
			return -1;
		// The old subtype repeats the length in a second word inside the payload, so fewer than 4
		// bytes cannot hold it, and BinaryLength would turn negative.
		if ((unsigned char)value[4] == Bson::BinarySubtypeOld && length < 4)
			return -1;
		return 5 + length;
	case Bson::TypeObject:
	case Bson::TypeArray:
	case Bson::TypeCodeWithScope:
		// Anything shorter than an empty document would not move the walk forward.
		if (!lengthWord(length) || length < 5 || length > available)
			return -1;
		return length;
	case Bson::TypeDbPointer:
		if (!lengthWord(length) || length < 1 || 16 + length > available)
			return -1;
		// A length word, the text it counts and a 12-byte object id: 4 + length + 12.
		return 16 + length;
	case Bson::TypeRegex:
	{
		// Two C strings in a row, pattern then options; both terminators must be found before the
		// limit.
		auto *pattern = static_cast<const char *>(std::memchr(value, 0, size_t(available)));
		if (!pattern)
			return -1;
		auto *options = static_cast<const char *>(std::memchr(pattern + 1, 0, size_t(limit - pattern - 1)));
		if (!options)
			return -1;
		return options + 1 - value;
	}
	}
	return -1;
}

// A leading dollar or a dot only sets an error bit and the key is still accepted; malformed UTF-8
// alone makes this return false.
bool KeyIsValid(const char *key, int length, int &errors)
{
	if (key[0] == '$')
		errors |= Bson::ErrorKeyStartsWithDollar;
	for (int k = 0; k < length; ++k)
		if (key[k] == '.')
			errors |= Bson::ErrorKeyHasDot;
	return Bson::IsValidUtf8(key, length);
}
}

namespace Bson
{
FailureHook InstallFailureHook(FailureHook hook)
{
	FailureHook previous = currentHook;
	currentHook = hook;
	return previous;
}

bool IsValidUtf8(const char *text, long long length)
{
	const auto *s = reinterpret_cast<const unsigned char *>(text);
	long long i = 0;
	while (i < length)
	{
		unsigned lead = s[i];
		int size;
		if (lead < 0x80)
			size = 1;
		else if (lead < 0xC2)
			return false;
		else if (lead < 0xE0)
			size = 2;
		else if (lead < 0xF0)
			size = 3;
		else if (lead < 0xF5)
			size = 4;
		else
			return false;
		// Checked before the continuation bytes are read, so a sequence cut off at the end fails
		// without reading past it.
		if (i + size > length)
			return false;
		for (int k = 1; k < size; ++k)
			if (s[i + k] < 0x80 || s[i + k] > 0xBF)
				return false;
		if (size > 1)
		{
			unsigned second = s[i + 1];
			// The second byte rules out overlong forms after 0xE0 and 0xF0, and values above
			// U+10FFFF after 0xF4. Overlong two-byte forms already failed because leads 0xC0 and
			// 0xC1 are refused.
			if ((lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
				return false;
		}
		i += size;
	}
	return true;
}

bool GrownCapacity(int capacity, int needed, int &newCapacity)
{
	long long wanted = (long long)capacity + needed;
	if (wanted >= INT_MAX)
		return false;
	// Half as much again as the sum: capacity 128 with 10 more bytes gives 138 * 1.5 = 207.
	double grown = double(wanted) * 1.5;
	// Past the largest int the buffer is capped there; anything that still fits is served.
	newCapacity = grown >= double(INT_MAX) ? INT_MAX : int(grown);
	return true;
}

}

void BsonDocument::Start()
{
	Free();
	data = static_cast<char *>(std::malloc(InitialCapacity));
	if (!data)
		Fatal("malloc() failed");
	capacity = InitialCapacity;
	// Placeholder for the total length, which Finish fills in.
	WriteWord(data, 0);
	cursor = data + 4;
	finished = false;
	openDepth = 0;
	errors = 0;
}

bool BsonDocument::Reserve(long long bytes)
{
	// Kept as an offset because realloc may move the block, after which the old cursor would be
	// invalid.
	long long position = cursor - data;
	if (position + bytes <= capacity)
		return true;
	int newCapacity = 0;
	if (bytes > INT_MAX || !Bson::GrownCapacity(capacity, int(bytes), newCapacity) || position + bytes > newCapacity)
	{
		errors = Bson::ErrorSizeOverflow;
		return false;
	}
	auto *grown = static_cast<char *>(std::realloc(data, size_t(newCapacity)));
	if (!grown)
		Fatal("realloc() failed");
	data = grown;
	cursor = grown + position;
	capacity = newCapacity;
	return true;
}

// Writes the type byte and key, leaving the value to the caller. The reservation covers the value
// too, so the caller's writes need no checks of their own and a failed append leaves no partial
// element.
int BsonDocument::StartElement(int type, const char *key, long long valueSize)
{
	if (finished)
	{
		errors |= Bson::ErrorAlreadyFinished;
		return -1;
	}
	auto keyLength = std::strlen(key);
	if (keyLength > size_t(INT_MAX) || !Reserve(1 + (long long)keyLength + 1 + valueSize))
		return -1;
	if (!KeyIsValid(key, int(keyLength), errors))
	{
		// The bit is set before the hook runs, so it is recorded even if the hook throws.
		errors |= Bson::ErrorNotUtf8;
		ReportBadKey();
		return -1;
	}
	*cursor++ = char(type);
	PutBytes(key, int(keyLength) + 1);
	return 0;
}

void BsonDocument::PutBytes(const void *bytes, int length)
{
	if (length > 0)
		std::memcpy(cursor, bytes, size_t(length));
	cursor += length;
}

void BsonDocument::PutWord(int32_t value)
{
	WriteWord(cursor, value);
	cursor += 4;
}

void BsonDocument::PutLong(uint64_t value)
{
	PutWord(int32_t(uint32_t(value & 0xFFFFFFFFu)));
	PutWord(int32_t(uint32_t(value >> 32)));
}

int BsonDocument::PutInt32(const char *key, int value)
{
	if (StartElement(Bson::TypeInt32, key, 4))
		return -1;
	PutWord(value);
	return 0;
}

int BsonDocument::PutInt64(const char *key, int64_t value)
{
	if (StartElement(Bson::TypeInt64, key, 8))
		return -1;
	PutLong(uint64_t(value));
	return 0;
}

int BsonDocument::PutBool(const char *key, int value)
{
	if (StartElement(Bson::TypeBool, key, 1))
		return -1;
	*cursor++ = value ? 1 : 0;
	return 0;
}

int BsonDocument::PutDouble(const char *key, double value)
{
	if (StartElement(Bson::TypeDouble, key, 8))
		return -1;
	uint64_t bits;
	std::memcpy(&bits, &value, sizeof(bits));
	PutLong(bits);
	return 0;
}

int BsonDocument::PutString(const char *key, const char *text)
{
	// The text is checked before StartElement, since a failure after the type and key were written
	// would leave half an element.
	auto length = std::strlen(text);
	if (!Bson::IsValidUtf8(text, (long long)length))
	{
		errors |= Bson::ErrorNotUtf8;
		return -1;
	}
	if (length >= size_t(INT_MAX) - 5)
	{
		errors = Bson::ErrorSizeOverflow;
		return -1;
	}
	if (StartElement(Bson::TypeString, key, 4 + (long long)length + 1))
		return -1;
	PutWord(int32_t(length + 1));
	PutBytes(text, int(length) + 1);
	return 0;
}

int BsonDocument::PutBinary(const char *key, int subtype, const void *bytes, int length)
{
	if (length < 0)
		return -1;
	bool old = subtype == Bson::BinarySubtypeOld;
	// For 10 bytes of the old subtype this is 4 + 1 + 4 + 10 = 19: the outer word holds 14, then
	// come the subtype, an inner word of 10 and the data. Other subtypes have no inner word.
	long long valueSize = 4 + 1 + (old ? 4 : 0) + (long long)length;
	if (valueSize > INT_MAX)
	{
		errors = Bson::ErrorSizeOverflow;
		return -1;
	}
	if (StartElement(Bson::TypeBinary, key, valueSize))
		return -1;
	PutWord(int32_t(old ? length + 4 : length));
	*cursor++ = char(subtype);
	if (old)
		PutWord(length);
	PutBytes(bytes, length);
	return 0;
}

int BsonDocument::OpenNested(int type, const char *key)
{
	if (openDepth >= MaxOpenDepth)
		return -1;
	if (StartElement(type, key, 4))
		return -1;
	// An offset rather than a pointer, since later appends can move the buffer. It marks the
	// length word that CloseNested patches.
	openStack[openDepth++] = int(cursor - data);
	PutWord(0);
	return 0;
}

int BsonDocument::CloseNested()
{
	if (finished)
	{
		errors |= Bson::ErrorAlreadyFinished;
		return -1;
	}
	// Room for the terminator is secured before the stack is popped, so a failed close leaves the
	// nesting as it was.
	if (openDepth == 0 || !Reserve(1))
		return -1;
	*cursor++ = 0;
	int offset = openStack[--openDepth];
	// The length counts its own word and the terminator, so an empty object stores 5.
	WriteWord(data + offset, int32_t((cursor - data) - offset));
	return 0;
}

int BsonDocument::OpenObject(const char *key)
{
	return OpenNested(Bson::TypeObject, key);
}

int BsonDocument::OpenArray(const char *key)
{
	return OpenNested(Bson::TypeArray, key);
}

int BsonDocument::CloseObject()
{
	return CloseNested();
}

int BsonDocument::CloseArray()
{
	return CloseNested();
}

int BsonDocument::Finish()
{
	// A rejected key or string blocks finishing, even if the caller ignored the failed append.
	if (errors & Bson::ErrorNotUtf8)
		return -1;
	if (finished)
		return 0;
	if (!Reserve(1))
		return -1;
	*cursor++ = 0;
	// One int32 under the key "a" gives 4 + (1 + 2 + 4) + 1 = 12.
	WriteWord(data, int32_t(cursor - data));
	finished = true;
	return 0;
}

// Reads the leading length word, which is 0 from Start until Finish; for wrapped bytes it is
// whatever they claim, not the wrapped size.
int BsonDocument::Size() const
{
	if (!data || capacity < 4)
		return 0;
	return ReadWord(data);
}

// Returns to the never-started state, with finished set so that appends are refused until Start.
// Calling it twice is harmless.
void BsonDocument::Free()
{
	std::free(data);
	data = nullptr;
	cursor = nullptr;
	capacity = 0;
	openDepth = 0;
	errors = 0;
	finished = true;
}

void BsonDocument::Wrap(char *bytes, int size)
{
	// Also leaves finished set, so a wrapped document can be read but not appended to.
	Free();
	data = bytes;
	capacity = bytes && size > 0 ? size : 0;
}

BsonIterator BsonIterator::Begin(const BsonDocument &document)
{
	BsonIterator it;
	it.end = document.data + document.capacity;
	// Skips the length word. The walk is bounded by the buffer's capacity, not by that word.
	it.cursor = document.capacity >= 4 ? document.data + 4 : it.end;
	it.first = true;
	it.Arrive();
	return it;
}

// Runs whenever the cursor lands on an element. A key without a terminator or a value that does
// not fit moves the cursor to the end, so the walk stops as if the document were over.
void BsonIterator::Arrive()
{
	elementSize = 0;
	if (cursor >= end)
	{
		cursor = end;
		return;
	}
	int type = (unsigned char)*cursor;
	if (type == Bson::TypeEnd)
	{
		elementSize = 1;
		return;
	}
	auto *keyEnd = static_cast<const char *>(std::memchr(cursor + 1, 0, size_t(end - cursor - 1)));
	if (!keyEnd)
	{
		cursor = end;
		return;
	}
	if (type > Bson::TypeInt64)
		return; // its size is unknown: leaving it is fatal
	long long valueSize = ValueSize(type, keyEnd + 1, end);
	if (valueSize < 0)
	{
		cursor = end;
		return;
	}
	// Type byte, key with terminator, then value: an int32 under "a" takes 1 + 2 + 4 = 7 bytes.
	elementSize = (keyEnd + 1 - cursor) + valueSize;
}

int BsonIterator::Next()
{
	// Begin and Enter already stand on the first element, so the first call must report it without
	// moving.
	if (first)
	{
		first = false;
		return Type();
	}
	if (cursor >= end)
		return 0;
	int type = (unsigned char)*cursor;
	if (type > Bson::TypeInt64)
		Fatal(("unknown type: " + std::to_string(type)).c_str());
	// Stays on the terminator, so further calls keep returning 0.
	if (type == Bson::TypeEnd)
		return 0;
	cursor += elementSize;
	Arrive();
	return Type();
}

int BsonIterator::Type() const
{
	return cursor < end ? (unsigned char)*cursor : 0;
}

const char *BsonIterator::Key() const
{
	return Type() != Bson::TypeEnd ? cursor + 1 : "";
}

// Needs a real element under the cursor, so callers test Type first. Arrive has already found the
// key's terminator, which bounds the strlen.
const char *BsonIterator::Value() const
{
	const char *key = Key();
	return key + std::strlen(key) + 1;
}

int BsonIterator::Int32Value() const
{
	switch (Type())
	{
	case Bson::TypeDouble:
		return TruncateToInt(ReadDouble(Value()));
	case Bson::TypeInt32:
		return ReadWord(Value());
	case Bson::TypeInt64:
		// Keeps the low 32 bits: 4294967301 (2^32 + 5) reads as 5.
		return int(int32_t(uint32_t(uint64_t(ReadLong(Value())) & 0xFFFFFFFFu)));
	}
	return 0;
}

int64_t BsonIterator::Int64Value() const
{
	switch (Type())
	{
	case Bson::TypeDouble:
		return TruncateToInt64(ReadDouble(Value()));
	case Bson::TypeInt32:
		return ReadWord(Value());
	case Bson::TypeInt64:
		return ReadLong(Value());
	}
	return 0;
}

double BsonIterator::DoubleValue() const
{
	switch (Type())
	{
	case Bson::TypeDouble:
		return ReadDouble(Value());
	case Bson::TypeInt32:
		return ReadWord(Value());
	case Bson::TypeInt64:
		return double(ReadLong(Value()));
	}
	return 0;
}

bool BsonIterator::BoolValue() const
{
	switch (Type())
	{
	case Bson::TypeEnd:
	case Bson::TypeNull:
		return false;
	case Bson::TypeBool:
		return *Value() != 0;
	case Bson::TypeDouble:
	{
		double value = ReadDouble(Value());
		// Both comparisons fail for NaN, so it counts as false, which a test against zero with !=
		// would not give.
		return value < 0 || value > 0;
	}
	case Bson::TypeInt32:
		return ReadWord(Value()) != 0;
	case Bson::TypeInt64:
		return ReadLong(Value()) != 0;
	}
	// Types without a case, such as strings and objects, count as true whatever they contain.
	return true;
}

const char *BsonIterator::StringValue() const
{
	switch (Type())
	{
	case Bson::TypeString:
	case Bson::TypeCode:
	case Bson::TypeSymbol:
		return Value() + 4;
	}
	return "";
}

int BsonIterator::BinaryLength() const
{
	if (Type() != Bson::TypeBinary)
		return 0;
	int length = ReadWord(Value());
	// Undoes the old subtype's extra word: a stored 14 means 10 bytes of data.
	return BinarySubtype() == Bson::BinarySubtypeOld ? length - 4 : length;
}

int BsonIterator::BinarySubtype() const
{
	if (Type() != Bson::TypeBinary)
		return 0;
	return (unsigned char)Value()[4];
}

const char *BsonIterator::BinaryData() const
{
	if (Type() != Bson::TypeBinary)
		return nullptr;
	return Value() + 5 + (BinarySubtype() == Bson::BinarySubtypeOld ? 4 : 0);
}

BsonIterator BsonIterator::Enter() const
{
	BsonIterator it;
	it.first = true;
	int type = Type();
	if (type == Bson::TypeObject || type == Bson::TypeArray)
	{
		// Bounded by the nested document's own length (checked on arrival to lie within
		// ours): a nested document that lacks its terminator must not walk on into the
		// elements that follow it.
		const char *value = Value();
		it.cursor = value + 4;
		it.end = value + ReadWord(value);
	}
	else
	{
		// Not a container: an empty range, so the first Next returns 0.
		it.cursor = it.end = end;
	}
	it.Arrive();
	return it;
}
