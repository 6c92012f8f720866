// Our codec against python3-bson, the published format's reference implementation on
// this machine: it decodes what we write, and we walk what it encodes.
#include <gtest/gtest.h>

#include <json/json.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "save/Bson.h"

namespace
{
namespace fs = std::filesystem;

// Exchanges documents with python through files in a private directory. Tests hand a script and
// one path to RunPython; the script either reads that file or writes it.
class BsonInteropTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Skipping here keeps the test body from running, yet TearDown still runs, with dir empty.
		// The check covers the interpreter alone: a failing import shows up later as a nonzero
		// exit in RunPython.
		if (access("/usr/bin/python3", X_OK) != 0)
			GTEST_SKIP() << "/usr/bin/python3 is missing";
		// The process id keeps test processes that run at the same time out of each other's files.
		dir = fs::temp_directory_path() / ("velmora_bson_" + std::to_string(getpid()));
		fs::create_directories(dir);
	}
	void TearDown() override
	{
		// The error_code overload reports a failed removal without throwing, so a leftover file
		// does not fail the test.
		std::error_code ignored;
		fs::remove_all(dir, ignored);
	}

	// Runs a python script with the given argument and returns its standard output.
	std::string RunPython(const std::string &script, const fs::path &argument)
	{
		fs::path scriptFile = dir / "script.py";
		// The temporary stream is destroyed at the end of this statement, which flushes and closes
		// the script before python opens it.
		std::ofstream(scriptFile) << script;
		std::string command = "/usr/bin/python3 '" + scriptFile.string() + "' '" + argument.string() + "'";
		FILE *pipe = popen(command.c_str(), "r");
		EXPECT_NE(pipe, nullptr);
		std::string output;
		char buffer[4096];
		while (std::size_t n = std::fread(buffer, 1, sizeof(buffer), pipe))
			output.append(buffer, n);
		// pclose waits for the script and gives its exit status; an uncaught exception in python
		// makes it nonzero.
		EXPECT_EQ(pclose(pipe), 0) << output;
		return output;
	}

	fs::path dir;
};

// Describes a decoded document as JSON: every value as [type name, value].
const char *describeScript = R"PY(
import bson, json, sys
from bson.binary import Binary
from bson.int64 import Int64

def describe(value):
    if isinstance(value, bool):
        return ["bool", value]
    if isinstance(value, Int64):
        return ["int64", str(int(value))]
    if isinstance(value, int):
        return ["int32", value]
    if isinstance(value, float):
        return ["double", value]
    if isinstance(value, str):
        return ["string", value]
    if isinstance(value, Binary):
        return ["binary", value.subtype, value.hex()]
    if isinstance(value, bytes):
        return ["binary", 0, value.hex()]
    if isinstance(value, dict):
        return ["object", [[k, describe(v)] for k, v in value.items()]]
    if isinstance(value, list):
        return ["array", [describe(v) for v in value]]
    if value is None:
        return ["null"]
    return ["other", repr(value)]

data = open(sys.argv[1], "rb").read()
print(json.dumps(describe(bson.decode(data))))
)PY";

// A parse error is recorded as a failure together with the text, but the caller still gets a value
// and goes on to its own comparison.
Json::Value ParseJson(const std::string &text)
{
	Json::Value value;
	Json::CharReaderBuilder builder;
	std::string errors;
	std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
	EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << errors << text;
	return value;
}

// Our walk of a document, in the same shape as the python description.
Json::Value Describe(BsonIterator it, bool isArray);

// Builds the same tagged list as the script's describe, so both sides can be compared as JSON.
// Containers go through Describe, which calls back here for their members.
Json::Value DescribeValue(const BsonIterator &it)
{
	Json::Value out(Json::arrayValue);
	switch (it.Type())
	{
	case Bson::TypeBool:
		out.append("bool");
		out.append(it.BoolValue());
		break;
	case Bson::TypeInt64:
		out.append("int64");
		// Decimal text matches the script's str(int(value)) and keeps large numbers out of the
		// JSON library's own number types.
		out.append(std::to_string(it.Int64Value()));
		break;
	case Bson::TypeInt32:
		out.append("int32");
		out.append(it.Int32Value());
		break;
	case Bson::TypeDouble:
		out.append("double");
		out.append(it.DoubleValue());
		break;
	case Bson::TypeString:
		out.append("string");
		out.append(it.StringValue());
		break;
	case Bson::TypeBinary:
	{
		out.append("binary");
		out.append(it.BinarySubtype());
		std::string hex;
		for (int k = 0; k < it.BinaryLength(); ++k)
		{
			char digits[3];
			// Two digits with a leading zero, like python's hex(): 0x0a gives "0a". The buffer's
			// third byte is for the terminator.
			std::snprintf(digits, sizeof(digits), "%02x", (unsigned char)it.BinaryData()[k]);
			hex += digits;
		}
		out.append(hex);
		break;
	}
	case Bson::TypeObject:
		out.append("object");
		out.append(Describe(it.Enter(), false));
		break;
	case Bson::TypeArray:
		out.append("array");
		out.append(Describe(it.Enter(), true));
		break;
	case Bson::TypeNull:
		out.append("null");
		break;
	default:
		// No expected list holds this tag, so an unforeseen type makes the comparison fail.
		out.append("other");
		break;
	}
	return out;
}

Json::Value Describe(BsonIterator it, bool isArray)
{
	Json::Value out(Json::arrayValue);
	while (it.Next())
	{
		// Python's list has no keys, so the keys of array elements are left out. Object members
		// become [key, value] pairs in walk order, since a JSON object would sort them and hide a
		// wrong order.
		if (isArray)
		{
			out.append(DescribeValue(it));
		}
		else
		{
			Json::Value pair(Json::arrayValue);
			pair.append(it.Key());
			pair.append(DescribeValue(it));
			out.append(pair);
		}
	}
	return out;
}
}

TEST_F(BsonInteropTest, PythonDecodesWhatWeWrite)
{
	BsonDocument document;
	document.Start();
	const unsigned char payload[] = { 0x00, 0x7F, 0x80, 0xFF };
	document.PutInt32("int", -123456);
	// This is -1099511627779, which does not fit in 32 bits.
	document.PutInt64("long", -(1LL << 40) - 3);
	document.PutBool("yes", 1);
	document.PutBool("no", 0);
	document.PutDouble("real", -0.125);
	// The literal is split because a hex escape takes as many hex digits as follow, and the e
	// would be read as part of \x9F. The text covers UTF-8 sequences of two, three and four bytes.
	document.PutString("text", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93 \xF0\x9D\x84\x9E");
	document.PutString("empty", "");
	document.PutBinary("parts", 0x80, payload, 4);
	document.PutBinary("generic", 0, payload, 4);
	document.PutBinary("old", 2, payload, 4);
	document.OpenObject("origin");
	document.PutInt32("majorVersion", 93);
	document.OpenObject("deeper");
	document.PutString("k", "v");
	document.CloseObject();
	document.CloseObject();
	document.OpenArray("list");
	// Array elements may share a key; python goes by their order and ignores it.
	document.PutInt32("num", 1);
	document.PutInt32("num", 2);
	document.OpenObject("part");
	document.PutBool("inside", 1);
	document.CloseObject();
	document.CloseArray();
	ASSERT_EQ(document.Finish(), 0);

	fs::path file = dir / "ours.bson";
	std::ofstream(file, std::ios::binary).write(document.Data(), document.Size());
	Json::Value decoded = ParseJson(RunPython(describeScript, file));

	Json::Value expected = ParseJson(R"JSON(["object", [
		["int", ["int32", -123456]],
		["long", ["int64", "-1099511627779"]],
		["yes", ["bool", true]],
		["no", ["bool", false]],
		["real", ["double", -0.125]],
		["text", ["string", "Grüße ✓ 𝄞"]],
		["empty", ["string", ""]],
		["parts", ["binary", 128, "007f80ff"]],
		["generic", ["binary", 0, "007f80ff"]],
		["old", ["binary", 2, "007f80ff"]],
		["origin", ["object", [["majorVersion", ["int32", 93]], ["deeper", ["object", [["k", ["string", "v"]]]]]]]],
		["list", ["array", [["int32", 1], ["int32", 2], ["object", [["inside", ["bool", true]]]]]]]
	]])JSON");
	EXPECT_EQ(decoded, expected) << decoded.toStyledString();
}

TEST_F(BsonInteropTest, WeWalkWhatPythonWrites)
{
	const char *encodeScript = R"PY(
import bson, sys
from bson.binary import Binary
from bson.int64 import Int64
document = {
    "int": -7,
    "long": Int64(1 << 40),
    "flag": True,
    "real": 2.75,
    "text": "h\u00e9llo \u2713 \U0001D11E",
    "nothing": None,
    "generic": b"\x01\x02\x03",
    "user": Binary(b"\x00\xff", 0x80),
    "old": Binary(b"\x0a\x0b\x0c", 2),
    "nested": {"a": {"b": {"c": "deep"}}, "n": 1},
    "list": [1, "two", {"three": 3}, [4, 5], Binary(b"", 0x80)],
    "empty": {},
}
open(sys.argv[1], "wb").write(bson.encode(document))
)PY";
	fs::path file = dir / "python.bson";
	RunPython(encodeScript, file);
	std::ifstream in(file, std::ios::binary);
	// The extra parentheses around the first iterator keep this from being parsed as a function
	// declaration.
	std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// An empty document takes five bytes, so more than that shows the script wrote members.
	ASSERT_GT(bytes.size(), 5u);

	char *owned = static_cast<char *>(std::malloc(bytes.size()));
	std::memcpy(owned, bytes.data(), bytes.size());
	BsonDocument document;
	document.Wrap(owned, int(bytes.size()));
	EXPECT_EQ(document.Size(), int(bytes.size()));
	Json::Value walked(Json::arrayValue);
	// Describe gives the member list alone, while the script tags the root too, so the outer tag
	// is added by hand.
	walked.append("object");
	walked.append(Describe(BsonIterator::Begin(document), false));

	Json::Value expected = ParseJson(R"JSON(["object", [
		["int", ["int32", -7]],
		["long", ["int64", "1099511627776"]],
		["flag", ["bool", true]],
		["real", ["double", 2.75]],
		["text", ["string", "héllo ✓ 𝄞"]],
		["nothing", ["null"]],
		["generic", ["binary", 0, "010203"]],
		["user", ["binary", 128, "00ff"]],
		["old", ["binary", 2, "0a0b0c"]],
		["nested", ["object", [["a", ["object", [["b", ["object", [["c", ["string", "deep"]]]]]]]], ["n", ["int32", 1]]]]],
		["list", ["array", [["int32", 1], ["string", "two"], ["object", [["three", ["int32", 3]]]], ["array", [["int32", 4], ["int32", 5]]], ["binary", 128, ""]]]],
		["empty", ["object", []]]
	]])JSON");
	EXPECT_EQ(walked, expected) << walked.toStyledString();
}

// Each kind of append, made when the buffer has exactly that append's bytes left and when
// it has one byte fewer, stays inside the buffer and leaves a document the peer reads whole.
TEST_F(BsonInteropTest, AnAppendAtTheEndOfTheBufferStaysInsideIt)
{
	// Static storage lets the lambdas below use it without a capture, which they need in order to
	// convert to plain function pointers.
	static const unsigned char payload[] = { 0x01, 0x02, 0x03 };
	struct Case
	{
		int size; // bytes the append writes, its type and the key "k" included
		void (*append)(BsonDocument &);
		const char *element; // as the peer describes it; null: only the padding
	};
	// The type and the key "k" with its terminator take 3 bytes. An int32 adds 4, giving 7. The
	// string "abc" adds a length word, 3 bytes and a terminator, giving 11. The 0x80 binary adds a
	// length word, a subtype byte and 3 bytes, also 11, and subtype 2 has a second, inner length
	// word on top, giving 15.
	const Case cases[] = {
		{ 7, [](BsonDocument &d) { d.PutInt32("k", -5); }, R"(["k", ["int32", -5]])" },
		{ 11, [](BsonDocument &d) { d.PutInt64("k", -9); }, R"(["k", ["int64", "-9"]])" },
		{ 4, [](BsonDocument &d) { d.PutBool("k", 1); }, R"(["k", ["bool", true]])" },
		{ 11, [](BsonDocument &d) { d.PutDouble("k", 0.5); }, R"(["k", ["double", 0.5]])" },
		{ 11, [](BsonDocument &d) { d.PutString("k", "abc"); }, R"(["k", ["string", "abc"]])" },
		{ 11, [](BsonDocument &d) { d.PutBinary("k", 0x80, payload, 3); }, R"(["k", ["binary", 128, "010203"]])" },
		{ 15, [](BsonDocument &d) { d.PutBinary("k", 2, payload, 3); }, R"(["k", ["binary", 2, "010203"]])" },
		{ 7, [](BsonDocument &d) { d.OpenObject("k"); }, R"(["k", ["object", []]])" },
		{ 7, [](BsonDocument &d) { d.OpenArray("k"); }, R"(["k", ["array", []]])" },
		// The closing byte is the last one, or the first that does not fit.
		{ 8, [](BsonDocument &d) { d.OpenObject("k"), d.CloseObject(); }, R"(["k", ["object", []]])" },
		{ 1, [](BsonDocument &d) { d.Finish(); }, nullptr },
	};
	for (const Case &c : cases)
	{
		// With c.size bytes left the append just fits; with one fewer the buffer has to grow
		// first.
		for (const int spare : { c.size, c.size - 1 })
		{
			SCOPED_TRACE(testing::Message() << (c.element ? c.element : "finish") << " with " << spare << " bytes left");
			BsonDocument document;
			document.Start();
			// A string element takes 8 bytes besides its text, with the key "p".
			const long long used = document.cursor - document.data;
			// Start leaves 4 bytes used in a 128-byte buffer, so the int32 case that fits exactly
			// gets 128 - 4 - 8 - 7 = 109 characters of padding.
			const std::string padding(std::size_t(document.capacity - used - 8 - spare), 'x');
			ASSERT_EQ(document.PutString("p", padding.c_str()), 0);
			ASSERT_EQ(document.capacity - (document.cursor - document.data), spare);

			c.append(document);
			EXPECT_LE(document.cursor - document.data, document.capacity);
			// The cases that just open a container leave it open, and CloseObject is used to end
			// the array as well. After the Finish case this loop does nothing, and the second
			// Finish below returns 0 again.
			while (document.openDepth)
				document.CloseObject();
			ASSERT_EQ(document.Finish(), 0);

			fs::path file = dir / "filled.bson";
			std::ofstream(file, std::ios::binary | std::ios::trunc).write(document.Data(), document.Size());
			Json::Value elements(Json::arrayValue);
			Json::Value pad(Json::arrayValue);
			pad.append("p");
			// The padding is all x, so it can go into the JSON text unescaped.
			pad.append(ParseJson(R"(["string", ")" + padding + R"("])"));
			elements.append(pad);
			if (c.element)
				elements.append(ParseJson(c.element));
			Json::Value expected(Json::arrayValue);
			expected.append("object");
			expected.append(elements);
			EXPECT_EQ(ParseJson(RunPython(describeScript, file)), expected);
		}
	}
}
