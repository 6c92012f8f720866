#pragma once
// Our own codec of the published BSON format: a growable document that elements are
// appended to, and an iterator that walks a received document without ever reading
// outside the bytes it was given.
#include <cstdint>

namespace Bson
{
enum ElementType : int
{
	TypeEnd = 0,
	TypeDouble = 1,
	TypeString = 2,
	TypeObject = 3,
	TypeArray = 4,
	TypeBinary = 5,
	TypeUndefined = 6,
	TypeObjectId = 7,
	TypeBool = 8,
	TypeDate = 9,
	TypeNull = 10,
	TypeRegex = 11,
	TypeDbPointer = 12,
	TypeCode = 13,
	TypeSymbol = 14,
	TypeCodeWithScope = 15,
	TypeInt32 = 16,
	TypeTimestamp = 17,
	TypeInt64 = 18,
};

enum ErrorBits : int
{
	ErrorSizeOverflow = 1,
	ErrorNotUtf8 = 2,
	ErrorKeyHasDot = 4,
	ErrorKeyStartsWithDollar = 8,
	ErrorAlreadyFinished = 16,
};

constexpr int BinarySubtypeOld = 2;
constexpr int BinarySubtypeUser = 0x80;

// Called with the message of a failure. Held per thread: a failure always reaches the
// handler that the failing thread installed, whatever other threads parse or build.
using FailureHook = void (*)(const char *message);
FailureHook InstallFailureHook(FailureHook hook);

// Well-formed UTF-8, except that encoded surrogates pass (our text converter writes them).
bool IsValidUtf8(const char *text, long long length);

// The capacity a buffer grows to when `needed` more bytes must fit beyond `capacity`;
// false when it cannot grow that far (size overflow).
bool GrownCapacity(int capacity, int needed, int &newCapacity);
}

class BsonDocument
{
public:
	static constexpr int MaxOpenDepth = 32;

	char *data = nullptr;
	char *cursor = nullptr;
	int capacity = 0;
	// A document that was never started refuses appends like a finished one.
	bool finished = true;
	int openStack[MaxOpenDepth] = {};
	int openDepth = 0;
	int errors = 0;

	BsonDocument() = default;
	~BsonDocument() { Free(); }
	BsonDocument(const BsonDocument &) = delete;
	BsonDocument &operator=(const BsonDocument &) = delete;

	void Start();

	// Every append returns 0, or -1 when it failed and wrote nothing.
	int PutInt32(const char *key, int value);
	int PutInt64(const char *key, int64_t value);
	int PutBool(const char *key, int value);
	int PutDouble(const char *key, double value);
	int PutString(const char *key, const char *text);
	int PutBinary(const char *key, int subtype, const void *bytes, int length);
	int OpenObject(const char *key);
	int OpenArray(const char *key);
	int CloseObject();
	int CloseArray();
	int Finish();

	const char *Data() const { return data; }
	int Size() const;

	void Free();
	// Takes over `bytes` (allocated with malloc) for reading; Free releases them.
	void Wrap(char *bytes, int size);

private:
	bool Reserve(long long bytes);
	int StartElement(int type, const char *key, long long valueSize);
	void PutBytes(const void *bytes, int length);
	void PutWord(int32_t value);
	void PutLong(uint64_t value);
	int OpenNested(int type, const char *key);
	int CloseNested();
};

class BsonIterator
{
public:
	const char *cursor = nullptr;
	// The next step returns the current element instead of advancing.
	bool first = false;
	const char *end = nullptr;

	static BsonIterator Begin(const BsonDocument &document);

	// The type byte of the next element; 0 at the end of the object, and also where the
	// next element would reach past the end bound.
	int Next();

	int Type() const;
	const char *Key() const;

	int Int32Value() const;
	int64_t Int64Value() const;
	double DoubleValue() const;
	bool BoolValue() const;
	const char *StringValue() const;
	int BinaryLength() const;
	int BinarySubtype() const;
	const char *BinaryData() const;

	// An iterator over the elements of the current object or array element, which never
	// reaches past that element.
	BsonIterator Enter() const;

private:
	// Bytes of the current element, checked against the end bound on arrival; 0 for a
	// type whose size is unknown (that stops the walk when it is left).
	long long elementSize = 0;

	void Arrive();
	const char *Value() const;
};
