// Writes the reply fuzzer's seed corpus: replies in the shapes servers send (plain and
// chunked bodies, 100 Continue, keep-alive with bytes left over, broken ones, long heads), each behind
// the two bytes the target reads first.
#include <string>
#include <vector>

#include "fuzz/SeedCorpus.h"

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
	const std::vector<std::string> replies = {
		"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
		"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;ext=1\r\nhello\r\n0\r\n\r\n",
		"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok",
		"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the end",
		"HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\nHTTP/1.1 200 OK\r\n",
		"HTTP/1.0 404 Not Found\nContent-Length: 3\n\nno!",
		"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n",
		"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffff\r\n",
		"garbage\r\n\r\n",
		// At the limits of a head: many interim replies, many lines.
		"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 100 Continue\r\n\r\n\r\n\r\nHTTP/1.1 200 OK\r\n\r\n",
		"HTTP/1.1 200 OK\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\nE: 5\r\nF: 6\r\nG: 7\r\nH: 8\r\n\r\n",
	};
	for (const std::string &reply : replies)
		for (unsigned char mode : { 0, 1, 2, 3 })
		{
			const char split = char((corpus.Count() + 1) * 37);
			if (!corpus.Write(std::string(1, char(mode)) + split + reply))
				return 1;
		}
	return 0;
}
