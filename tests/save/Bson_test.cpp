/*
 * Checks the BSON codec at the level of bytes, in both directions. Documents written through
 * BsonDocument are compared with bytes put together by hand from Word, Element, Join and Document,
 * and the same helpers build damaged input for the iterator. That input goes through WalkGuarded,
 * which lists the keys reached before the walk stops. The fixture installs a recording failure
 * hook before each of its tests and puts the earlier one back afterwards; tests that need to break
 * out of a failing call install a throwing hook.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "save/Bson.h"
#include "save/GuardedBytes.h"

namespace
{
using Bytes = std::vector<unsigned char>;

Bytes DocumentBytes(const BsonDocument &document)
{
	auto *data = reinterpret_cast<const unsigned char *>(document.Data());
	return Bytes(data, data + document.Size());
}

void PutWord(Bytes &out, int32_t value)
{
	// Lowest byte first, whatever the host's byte order: -2 gives FE FF FF FF.
	for (int k = 0; k < 4; ++k)
		out.push_back((unsigned char)((uint32_t(value) >> (8 * k)) & 0xFF));
}

// A document of the given elements with a correct length word and terminator.
Bytes Document(const Bytes &elements)
{
	Bytes out;
	// The length counts itself and the terminator, 4 + 1 bytes on top of the elements.
	PutWord(out, int32_t(elements.size() + 5));
	out.insert(out.end(), elements.begin(), elements.end());
	out.push_back(0);
	return out;
}

// Joins type byte, key, terminator and raw value. Nothing is checked, so a test can pass a value
// that does not match its type and get a malformed element.
Bytes Element(int type, const std::string &key, const Bytes &value)
{
	Bytes out;
	out.reserve(2 + key.size() + value.size());
	out.push_back((unsigned char)type);
	for (char c : key)
		out.push_back((unsigned char)c);
	out.push_back(0);
	out.insert(out.end(), value.begin(), value.end());
	return out;
}

Bytes Word(int32_t value)
{
	Bytes out;
	PutWord(out, value);
	return out;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
	Bytes out;
	for (auto &part : parts)
		out.insert(out.end(), part.begin(), part.end());
	return out;
}

// Keys of every element reached, nested ones as "outer/inner".
void CollectKeys(BsonIterator it, const std::string &prefix, std::vector<std::string> &keys)
{
	while (int type = it.Next())
	{
		keys.push_back(prefix + it.Key());
		if (type == Bson::TypeObject || type == Bson::TypeArray)
			CollectKeys(it.Enter(), prefix + it.Key() + "/", keys);
	}
}

// Walks bytes placed against an unreadable page, wrapped with the given size.
std::vector<std::string> WalkGuarded(const Bytes &bytes, int wrappedSize)
{
	// A read past the end hits the unreadable page and crashes the test, so a walk that returns
	// did not run over the end.
	GuardedBytes guarded(bytes);
	BsonDocument document;
	document.Wrap(reinterpret_cast<char *>(guarded.data()), wrappedSize);
	std::vector<std::string> keys;
	CollectKeys(BsonIterator::Begin(document), "", keys);
	// The guarded pages are not the codec's to free.
	document.data = nullptr;
	document.capacity = 0;
	return keys;
}

std::vector<std::string> WalkGuarded(const Bytes &bytes)
{
	return WalkGuarded(bytes, int(bytes.size()));
}

// A wrapped copy of a finished document, for reading.
struct ReadBack
{
	BsonDocument document;
	explicit ReadBack(const Bytes &bytes)
	{
		char *copy = static_cast<char *>(std::malloc(bytes.size()));
		std::memcpy(copy, bytes.data(), bytes.size());
		document.Wrap(copy, int(bytes.size()));
	}
	BsonIterator First()
	{
		BsonIterator it = BsonIterator::Begin(document);
		it.Next();
		return it;
	}
};

// Global because the hook is a plain function pointer and cannot carry state of its own.
std::vector<std::string> hookMessages;
// Returns normally, so the codec carries on after the report and a test can see the error code it
// gives back.
void RecordingHook(const char *message)
{
	hookMessages.push_back(message);
}

struct HookError : std::runtime_error
{
	using std::runtime_error::runtime_error;
};
void ThrowingHook(const char *message)
{
	throw HookError(message);
}

class BsonTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		hookMessages.clear();
		previous = Bson::InstallFailureHook(RecordingHook);
	}
	void TearDown() override { Bson::InstallFailureHook(previous); }
	Bson::FailureHook previous = nullptr;
};
}

TEST_F(BsonTest, EmptyDocumentIsFiveBytesAndFinishedDocumentRefusesAppends)
{
	BsonDocument document;
	document.Start();
	ASSERT_EQ(document.Finish(), 0);
	EXPECT_EQ(DocumentBytes(document), (Bytes{ 0x05, 0, 0, 0, 0 }));

	// After a finish, appends are refused with an error bit, but a repeated Finish returns 0 and
	// leaves the bytes as they were.
	EXPECT_EQ(document.PutInt32("a", 1), -1);
	EXPECT_EQ(document.errors, Bson::ErrorAlreadyFinished);
	EXPECT_EQ(document.OpenObject("o"), -1);
	EXPECT_EQ(document.Finish(), 0);
	EXPECT_EQ(DocumentBytes(document), (Bytes{ 0x05, 0, 0, 0, 0 }));

	// Free drops the buffer and clears the error bits, yet the document still refuses appends.
	document.Free();
	EXPECT_EQ(document.Data(), nullptr);
	EXPECT_EQ(document.Size(), 0);
	EXPECT_EQ(document.errors, 0);
	EXPECT_EQ(document.PutInt32("a", 1), -1);
}

TEST_F(BsonTest, EveryAppendWritesThePublishedLayout)
{
	BsonDocument document;
	document.Start();
	const unsigned char payload[] = { 9, 8, 7 };
	ASSERT_EQ(document.PutInt32("i", -2), 0);
	ASSERT_EQ(document.PutInt64("l", 0x0102030405060708LL), 0);
	ASSERT_EQ(document.PutBool("b", 7), 0);
	ASSERT_EQ(document.PutDouble("d", 1.5), 0);
	ASSERT_EQ(document.PutString("s", "h\xC3\xA9"), 0);
	ASSERT_EQ(document.PutBinary("x", 0x80, payload, 3), 0);
	ASSERT_EQ(document.PutBinary("o", 2, payload, 3), 0);
	ASSERT_EQ(document.OpenArray("a"), 0);
	ASSERT_EQ(document.PutInt32("num", 5), 0);
	ASSERT_EQ(document.CloseArray(), 0);
	ASSERT_EQ(document.OpenObject("e"), 0);
	ASSERT_EQ(document.CloseObject(), 0);
	ASSERT_EQ(document.Finish(), 0);

	// The int64 goes lowest byte first. The bool 7 is stored as 1. 1.5 is 0x3FF8000000000000, so
	// F8 3F come last. The text has 3 bytes, and its length 4 includes the terminator. The old
	// binary's outer length 7 is its inner length word of 4 bytes plus 3 bytes of payload.
	Bytes expected = Document(Join({
		Element(0x10, "i", Word(-2)),
		Element(0x12, "l", { 8, 7, 6, 5, 4, 3, 2, 1 }),
		Element(0x08, "b", { 1 }),
		Element(0x01, "d", { 0, 0, 0, 0, 0, 0, 0xF8, 0x3F }),
		Element(0x02, "s", Join({ Word(4), { 'h', 0xC3, 0xA9, 0 } })),
		Element(0x05, "x", Join({ Word(3), { 0x80, 9, 8, 7 } })),
		Element(0x05, "o", Join({ Word(7), { 2 }, Word(3), { 9, 8, 7 } })),
		Element(0x04, "a", Document(Element(0x10, "num", Word(5)))),
		Element(0x03, "e", Document({})),
	}));
	EXPECT_EQ(DocumentBytes(document), expected);
}

TEST_F(BsonTest, KeyAndTextChecksSetTheirBits)
{
	{
		BsonDocument document;
		document.Start();
		EXPECT_EQ(document.PutInt32("$a.b.c", 1), 0);
		// A dollar or dot in the key is noted but the element is still written, and these bits do
		// not make Finish fail.
		EXPECT_EQ(document.errors, Bson::ErrorKeyStartsWithDollar | Bson::ErrorKeyHasDot);
		EXPECT_EQ(document.Finish(), 0);
		EXPECT_EQ(DocumentBytes(document), Document(Element(0x10, "$a.b.c", Word(1))));
	}
	{
		// A bad text value is refused quietly; only the finish fails.
		BsonDocument document;
		document.Start();
		EXPECT_EQ(document.PutString("s", "\xC0"), -1);
		EXPECT_EQ(document.errors, Bson::ErrorNotUtf8);
		EXPECT_TRUE(hookMessages.empty());
		EXPECT_EQ(document.PutInt32("after", 1), 0);
		// The not-UTF-8 bit stays set through the good append, which is why Finish refuses.
		EXPECT_EQ(document.Finish(), -1);
		EXPECT_FALSE(document.finished);
	}
	{
		BsonDocument document;
		document.Start();
		EXPECT_EQ(document.PutInt32("k\xFF", 1), -1);
		EXPECT_EQ(document.errors, Bson::ErrorNotUtf8);
		EXPECT_EQ(hookMessages, std::vector<std::string>{ "BSON error." });
		EXPECT_EQ(document.cursor - document.data, 4) << "nothing of the refused element is written";
	}
}

TEST_F(BsonTest, Utf8CheckFollowsTheWellFormedTable)
{
	struct Case
	{
		const char *text;
		bool valid;
	};
	// Several valid rows sit on the edge of a sequence length: C2 80 is U+0080, E0 A0 80 is
	// U+0800, F4 8F BF BF is U+10FFFF. E0 9F 80 fails because it spells a smaller code point in
	// three bytes, and F4 90 80 80 because it lies past U+10FFFF.
	const Case cases[] = {
		{ "plain", true },
		{ "\xC2\x80", true },
		{ "\xDF\xBF", true },
		{ "\xE0\xA0\x80", true },
		{ "\xED\xA0\x80", true }, // an encoded surrogate passes
		{ "\xEF\xBF\xBF", true },
		{ "\xF0\x90\x80\x80", true },
		{ "\xF4\x8F\xBF\xBF", true },
		{ "\x80", false },
		{ "\xC1\xBF", false },
		{ "\xC2", false },
		{ "\xC2\x41", false },
		{ "\xE0\x9F\x80", false },
		{ "\xE1\x80", false },
		{ "\xF0\x8F\x80\x80", false },
		{ "\xF4\x90\x80\x80", false },
		{ "\xF5\x80\x80\x80", false },
		{ "\xF8\x88\x80\x80\x80", false },
		{ "ok\xFF", false },
	};
	for (const auto &c : cases)
		EXPECT_EQ(Bson::IsValidUtf8(c.text, (long long)std::strlen(c.text)), c.valid) << c.text;
}

TEST_F(BsonTest, BufferGrowsByHalfAgainAndNestedLengthsSurviveTheMove)
{
	BsonDocument document;
	document.Start();
	ASSERT_EQ(document.OpenObject("outer"), 0);
	ASSERT_EQ(document.OpenArray("inner"), 0);
	std::string big(150, 'x');
	// 1 type + 1 key + 1 NUL + 4 length + 150 + 1 NUL needed at write position 23.
	ASSERT_EQ(document.PutString("s", big.c_str()), 0);
	// (128 + 158) * 1.5 is 429: growth starts from the old capacity, not from the bytes in use.
	EXPECT_EQ(document.capacity, int((128 + 158) * 1.5));
	ASSERT_EQ(document.CloseArray(), 0);
	ASSERT_EQ(document.CloseObject(), 0);
	ASSERT_EQ(document.Finish(), 0);

	Bytes stringValue = Word(151);
	stringValue.insert(stringValue.end(), big.begin(), big.end());
	stringValue.push_back(0);
	// Both containers were open when the buffer moved and got their final lengths after that, so a
	// length written at a stale address would show up here.
	Bytes expected = Document(Element(0x03, "outer", Document(Element(0x04, "inner", Document(Element(0x02, "s", stringValue))))));
	EXPECT_EQ(DocumentBytes(document), expected);
}

TEST_F(BsonTest, GrowthNeverOverflowsTheCapacity)
{
	struct Case
	{
		int capacity;
		int needed;
		bool grows;
		int newCapacity;
	};
	// The new size is one and a half times the sum, rounded down: 138 gives 207 and 1 gives 1.
	// 1500000001 would give 2250000001, beyond the int range, so INT_MAX is used. Growth is
	// refused once the sum itself reaches INT_MAX.
	const Case cases[] = {
		{ 128, 10, true, 207 },
		{ 0, 1, true, 1 },
		{ 1000000000, 1000, true, 1500001500 },
		{ 1500000000, 1, true, INT_MAX },  // past the largest int: capped
		{ INT_MAX - 2, 1, true, INT_MAX }, // one short of the largest int still grows
		{ INT_MAX - 1, 1, false, 0 },      // would have to reach the largest int
		{ INT_MAX - 5, 100, false, 0 },    // would have to pass it
		{ INT_MAX, 1, false, 0 },
	};
	for (const auto &c : cases)
	{
		int newCapacity = 0;
		EXPECT_EQ(Bson::GrownCapacity(c.capacity, c.needed, newCapacity), c.grows) << c.capacity << " + " << c.needed;
		if (c.grows)
		{
			EXPECT_EQ(newCapacity, c.newCapacity) << c.capacity << " + " << c.needed;
		}
	}
}

TEST_F(BsonTest, ValueConversions)
{
	BsonDocument document;
	document.Start();
	document.PutDouble("d1", 2.9);
	document.PutDouble("d2", -2.9);
	document.PutInt64("l1", (1LL << 32) + 5);
	document.PutString("s", "text");
	document.PutDouble("nan", std::numeric_limits<double>::quiet_NaN());
	document.PutDouble("huge", 1e300);
	document.PutDouble("tiny", -1e300);
	document.PutInt32("i", -7);
	document.PutBool("f", 0);
	document.PutDouble("zero", 0.0);
	ASSERT_EQ(document.Finish(), 0);
	ReadBack read(DocumentBytes(document));

	struct Expect
	{
		const char *key;
		int int32;
		int64_t int64;
		bool boolean;
	};
	// Doubles are cut toward zero and clamp at the integer limits, while an int64 read as int32
	// keeps its low 32 bits: 4294967301 becomes 5. NaN gives 0 and false. Text gives 0 as a number
	// but true as a bool.
	const Expect expected[] = {
		{ "d1", 2, 2, true },
		{ "d2", -2, -2, true },
		{ "l1", 5, (1LL << 32) + 5, true },
		{ "s", 0, 0, true },
		{ "nan", 0, 0, false },
		{ "huge", INT_MAX, INT64_MAX, true },
		{ "tiny", INT_MIN, INT64_MIN, true },
		{ "i", -7, -7, true },
		{ "f", 0, 0, false },
		{ "zero", 0, 0, false },
	};
	BsonIterator it = BsonIterator::Begin(read.document);
	for (const auto &e : expected)
	{
		ASSERT_NE(it.Next(), 0);
		ASSERT_STREQ(it.Key(), e.key);
		EXPECT_EQ(it.Int32Value(), e.int32) << e.key;
		EXPECT_EQ(it.Int64Value(), e.int64) << e.key;
		EXPECT_EQ(it.BoolValue(), e.boolean) << e.key;
	}
	EXPECT_EQ(it.Next(), 0);
	EXPECT_FALSE(it.BoolValue()) << "the end reads as false";
	EXPECT_EQ(it.Next(), 0) << "the end stays the end";
}

TEST_F(BsonTest, UnknownTypeIsFatalThroughTheHook)
{
	Bytes bytes = Document(Join({ Element(0x10, "a", Word(1)), Element(0x13, "bad", Word(0)) }));
	Bson::InstallFailureHook(ThrowingHook);
	ReadBack read(bytes);
	BsonIterator it = BsonIterator::Begin(read.document);
	EXPECT_EQ(it.Next(), 0x10);
	EXPECT_EQ(it.Next(), 0x13) << "arriving at it is fine: its key is readable";
	EXPECT_STREQ(it.Key(), "bad");
	try
	{
		// Moving on needs the size of the current element, and type 0x13, 19 in decimal, has none
		// the codec knows.
		it.Next();
		FAIL() << "leaving an element of unknown size must fail";
	}
	catch (const HookError &error)
	{
		EXPECT_STREQ(error.what(), "unknown type: 19");
	}
}

// EXPECT_EXIT runs the walk in a child process, so the removed hook and the exit leave the other
// tests alone.
TEST(BsonDeathTest, UnknownTypeWithoutHookEndsTheProcess)
{
	Bytes bytes = Document(Element(0xFF, "x", {}));
	auto walk = [&bytes] {
		Bson::InstallFailureHook(nullptr);
		ReadBack read(bytes);
		BsonIterator it = BsonIterator::Begin(read.document);
		it.Next();
		it.Next();
	};
	// An exit with -5 is seen as its low eight bits, 251.
	EXPECT_EXIT(walk(), ::testing::ExitedWithCode(256 - 5), "error: unknown type: 255");
}

TEST_F(BsonTest, FailureHookBelongsToTheThreadThatInstalledIt)
{
	// A parse and a build at once: each failure must reach its own thread's handler.
	struct ReadFailure
	{
	};
	struct WriteFailure
	{
	};
	Bytes badDocument = Document(Join({ Element(0x10, "a", Word(1)), Element(0x14, "b", {}) }));
	auto reader = [&badDocument](int &wrongHandler) {
		// The lambda captures nothing, so it converts to the hook's function pointer type; the
		// type of the exception tells whose hook ran.
		Bson::FailureHook mine = [](const char *) { throw ReadFailure(); };
		for (int round = 0; round < 2000; ++round)
		{
			// A new thread starts without a hook, and later rounds get this thread's own hook back
			// whatever the writer has installed meanwhile.
			EXPECT_EQ(Bson::InstallFailureHook(mine), round ? mine : nullptr);
			ReadBack read(badDocument);
			BsonIterator it = BsonIterator::Begin(read.document);
			try
			{
				// The first step reaches a, the second the unknown b, and the third has to skip b
				// and raises the failure.
				while (it.Next())
				{
				}
			}
			catch (const ReadFailure &)
			{
				continue;
			}
			catch (...)
			{
			}
			wrongHandler++;
		}
	};
	auto writer = [](int &wrongHandler) {
		Bson::FailureHook mine = [](const char *) { throw WriteFailure(); };
		for (int round = 0; round < 2000; ++round)
		{
			Bson::InstallFailureHook(mine);
			BsonDocument document;
			document.Start();
			try
			{
				document.PutInt32("\xC0", 1);
			}
			catch (const WriteFailure &)
			{
				continue;
			}
			catch (...)
			{
			}
			wrongHandler++;
		}
	};
	// Each counter is changed by one thread and read after its join, so no lock is needed.
	int readerWrong = 0;
	int writerWrong = 0;
	std::thread a(reader, std::ref(readerWrong));
	std::thread b(writer, std::ref(writerWrong));
	a.join();
	b.join();
	EXPECT_EQ(readerWrong, 0);
	EXPECT_EQ(writerWrong, 0);
	EXPECT_EQ(Bson::InstallFailureHook(RecordingHook), RecordingHook) << "this thread's hook is untouched";
}

TEST_F(BsonTest, IteratorStopsAtTheBoundOnArrival)
{
	const Bytes good = Element(0x10, "ok", Word(1));
	struct Case
	{
		const char *what;
		Bytes bytes;
		std::vector<std::string> keys;
	};
	// An empty key list means there was no element or the first was already refused, since key and
	// value have to fit before Next hands one out. The nested document without a terminator still
	// yields y, because the outer walk skips it by its length word of 12: 4 for the word, 7 for x
	// and the stray byte in place of the zero. An object stays listed even if its contents are
	// broken.
	const std::vector<Case> cases = {
		{ "well formed", Document(Join({ good, Element(0x03, "o", Document(good)) })), { "ok", "o", "o/ok" } },
		{ "first element's string claims more than the buffer", Document(Element(0x02, "s", Join({ Word(1000), { 'a', 0 } }))), {} },
		{ "negative string length", Document(Element(0x02, "s", Join({ Word(-8), { 'a', 0 } }))), {} },
		{ "string without its terminator", Document(Element(0x02, "s", Join({ Word(2), { 'a', 'b' } }))), {} },
		{ "key without terminator", Bytes{ 9, 0, 0, 0, 0x10, 'a', 'b', 'c', 'd' }, {} },
		{ "int32 cut short", Bytes{ 10, 0, 0, 0, 0x10, 'k', 0, 1, 2 }, {} },
		{ "second element's binary claims more", Document(Join({ good, Element(0x05, "b", Join({ Word(0x7FFFFFF0), { 0x80 } })) })), { "ok" } },
		{ "old binary shorter than its inner length word", Document(Element(0x05, "b", Join({ Word(2), { 2, 0, 0 } }))), {} },
		{ "object length word too small", Document(Element(0x03, "o", Join({ Word(2), { 0 } }))), {} },
		{ "object length word negative", Document(Join({ good, Element(0x03, "o", Join({ Word(-100), { 0 } })) })), { "ok" } },
		{ "entered object's first element claims more", Document(Element(0x03, "o", Join({ Word(12), Element(0x02, "s", Word(500)) }))), { "o" } },
		{ "nested document without its terminator", Document(Join({ Element(0x03, "o", Join({ Word(12), Element(0x10, "x", Word(1)), { 0x10 } })), Element(0x10, "y", Word(2)) })), { "o", "o/x", "y" } },
		{ "regex without its options", Bytes{ 12, 0, 0, 0, 0x0B, 'r', 0, 'a', 'b', 0, 'i', 'x' }, {} },
		{ "empty buffer", Bytes{}, {} },
		{ "length word only", Word(5), {} },
	};
	for (const auto &c : cases)
		EXPECT_EQ(WalkGuarded(c.bytes), c.keys) << c.what;
}

TEST_F(BsonTest, WrappedSizeSmallerThanTheLengthWordBoundsEveryLevel)
{
	// The inner document has 19 bytes: 4 for the length, 7 for each int32 and 1 for the
	// terminator. The outer one comes to 41, with z starting at offset 33.
	Bytes inner = Document(Join({ Element(0x10, "x", Word(1)), Element(0x10, "y", Word(2)) }));
	Bytes bytes = Document(Join({ Element(0x10, "a", Word(1)), Element(0x03, "o", inner), Element(0x10, "z", Word(3)) }));
	EXPECT_EQ(WalkGuarded(bytes), (std::vector<std::string>{ "a", "o", "o/x", "o/y", "z" }));
	// Cut inside "z": the walk ends before it.
	EXPECT_EQ(WalkGuarded(Bytes(bytes.begin(), bytes.end() - 3), int(bytes.size()) - 3), (std::vector<std::string>{ "a", "o", "o/x", "o/y" }));
	// Cut inside "o": the object itself no longer fits, so neither it nor its contents are walked.
	const int cut = 4 + 7 + 3 + 4 + 7;
	// These 25 bytes reach the end of x inside o. The object's value begins at offset 14 and
	// claims 19 bytes, up to 33, so it does not fit.
	EXPECT_EQ(WalkGuarded(Bytes(bytes.begin(), bytes.begin() + cut), cut), (std::vector<std::string>{ "a" }));
}

TEST_F(BsonTest, BinaryAccessorsOfBothSubtypes)
{
	BsonDocument document;
	document.Start();
	const unsigned char payload[] = { 1, 2, 3, 4, 5 };
	document.PutBinary("user", 0x80, payload, 5);
	document.PutBinary("old", 2, payload, 5);
	document.PutBinary("empty", 0x80, payload, 0);
	ASSERT_EQ(document.Finish(), 0);
	ReadBack read(DocumentBytes(document));
	BsonIterator it = BsonIterator::Begin(read.document);
	for (const char *key : { "user", "old" })
	{
		ASSERT_EQ(it.Next(), Bson::TypeBinary);
		EXPECT_STREQ(it.Key(), key);
		// For the old subtype the stored length is 9, inner length word included; the length and
		// data accessors both hide those 4 bytes.
		EXPECT_EQ(it.BinaryLength(), 5);
		EXPECT_EQ(Bytes(it.BinaryData(), it.BinaryData() + 5), Bytes(payload, payload + 5));
	}
	ASSERT_EQ(it.Next(), Bson::TypeBinary);
	EXPECT_EQ(it.BinaryLength(), 0);
	EXPECT_EQ(it.BinarySubtype(), 0x80);
}
