// Reads a query reply of 1,000 documents with four fields each into a query
// response, in the 1024-byte blocks in which replies come off the socket,
// and compares the time with Expat alone, with empty handlers, on the same
// blocks. Then shows that time and memory per document stay flat up to a
// reply of 100,000 documents.
#include <expat.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/response/CQXQueryResponseParser.h"

namespace {

constexpr int kBlock = 1024;
constexpr int kDocs = 1000;
constexpr int kRounds = 50;

// Builds the whole reply in memory, so that no timing includes its making. The id occurs five
// times in a document, so a document with a five-digit id is 20 bytes longer than one with a
// single digit.
std::string makeReply(int docs) {
  const std::string count = std::to_string(docs);
  std::string reply = "<?xml version=\"1.0\"?>\n<reply><request duration=\"0.012\"";
  reply += " client=\"bench\"/><results total=\"";
  reply += count;
  reply += "\" matches=\"";
  reply += count;
  reply += "\" first=\"1\" last=\"";
  reply += count;
  reply += "\" steps=\"3\"/>\n<docset>\n";
  for (int i = 0; i < docs; ++i) {
    const std::string id = std::to_string(i);
    // The id supplies the digits after the point: document 12 has the score 0.12 and the @id field
    // doc-12.
    reply += "<doc key=\"@id,@type\" score=\"0.";
    reply += id;
    reply += "\" partitionID=\"1\" node=\"node1\"><field name=\"@id\">doc-";
    reply += id;
    reply += "</field>";
    reply += "<field name=\"@type\">web</field>";
    reply += "<field name=\"title\">the quick brown fox ";
    reply += id;
    reply += " jumps over the lazy dog</field><field name=\"size\" type=\"int32\" value=\"";
    reply += id;
    reply += "\">";
    reply += id;
    reply += "</field>";
    reply += "</doc>\n";
  }
  reply += "</docset></reply>\n";
  return reply;
}

// The length of the block that starts at the offset; 0 past the end.
int blockAt(const std::string& reply, std::size_t at) {
  // A reply of 2500 bytes gives blocks of 1024, 1024 and 452 bytes, then 0 at offset 3072. That
  // last empty block is what tells the reading loops to finish.
  return at >= reply.size() ? 0
                            : static_cast<int>(std::min<std::size_t>(kBlock, reply.size() - at));
}

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The reply into a fresh response, as a query request reads it.
double ours(const std::string& reply, int expectedDocs) {
  const auto start = std::chrono::steady_clock::now();
  // The clock covers the making of the response and the parser as well as the parsing, but stops
  // before either is destroyed.
  CQXQueryResponse response(std::make_unique<CQXDocSet>());
  CQXQueryResponseParser parser(&response);
  for (std::size_t at = 0;; at += kBlock) {
    const int n = blockAt(reply, at);
    std::memcpy(parser.getBuffer(kBlock), reply.data() + at, static_cast<std::size_t>(n));
    // The empty block goes to the parser too, with the final flag set, so that it learns the
    // document is complete before the loop ends.
    if (!parser.parseBuffer(n, n == 0)) throw std::runtime_error("reply did not parse");
    if (n == 0) break;
  }
  const double elapsed = seconds(std::chrono::steady_clock::now() - start);
  // Checked after the clock has stopped; a parser that dropped documents must not pass as a fast
  // one.
  if (response.getDocSet()->size() != expectedDocs) throw std::runtime_error("documents lost");
  return elapsed;
}

// The three handlers do nothing, but because they are registered Expat still has to prepare names,
// attributes and text for each call.
void XMLCALL startElement(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL endElement(void*, const XML_Char*) {}
void XMLCALL characters(void*, const XML_Char*, int) {}

double yardstick(const std::string& reply) {
  const auto start = std::chrono::steady_clock::now();
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetElementHandler(parser, startElement, endElement);
  XML_SetCharacterDataHandler(parser, characters);
  for (std::size_t at = 0;; at += kBlock) {
    const int n = blockAt(reply, at);
    // Expat hands out its own buffer and XML_ParseBuffer parses it in place, so each block is
    // copied once. The buffer is requested again for each block, because a parse call may move it.
    std::memcpy(XML_GetBuffer(parser, kBlock), reply.data() + at, static_cast<std::size_t>(n));
    if (XML_ParseBuffer(parser, n, n == 0) != XML_STATUS_OK) throw std::runtime_error("expat");
    if (n == 0) break;
  }
  XML_ParserFree(parser);
  return seconds(std::chrono::steady_clock::now() - start);
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values: index 25 of 50 rounds. The list must not be empty.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Heap bytes that a parsed response holds, per document.
double bytesPerDoc(const std::string& reply, int docs) {
  // The first reading comes before the response exists and the second while response and parser
  // are both alive, so the parser's own memory counts too. Its share per document shrinks as the
  // reply grows.
  const std::size_t before = mallinfo2().uordblks;
  CQXQueryResponse response(std::make_unique<CQXDocSet>());
  CQXQueryResponseParser parser(&response);
  if (!parser.parse(reply.data(), static_cast<int>(reply.size()), true)) {
    throw std::runtime_error("reply did not parse");
  }
  return static_cast<double>(mallinfo2().uordblks - before) / docs;
}

}  // namespace

int main() {
  const std::string reply = makeReply(kDocs);
  std::vector<double> ourTimes;
  std::vector<double> theirTimes;
  ourTimes.reserve(kRounds);
  theirTimes.reserve(kRounds);
  for (int round = 0; round < kRounds; ++round) {
    // The two sides take turns within a round, so a slow change in the machine's speed affects
    // both alike.
    theirTimes.push_back(yardstick(reply));
    ourTimes.push_back(ours(reply, kDocs));
  }
  const double mine = median(ourTimes);
  const double theirs = median(theirTimes);
  std::printf("reply of %d documents, %zu bytes, blocks of %d bytes\n", kDocs, reply.size(),
              kBlock);
  std::printf("query response parser:        %8.3f ms\n", mine * 1e3);
  std::printf("Expat with empty handlers:    %8.3f ms\n", theirs * 1e3);
  // Flat figures over these three sizes show that the work grows in step with the reply. A median
  // of 0.02 s for 10,000 documents prints as 2.00 us.
  for (int docs : {1000, 10000, 100000}) {
    const std::string big = makeReply(docs);
    std::vector<double> times;
    times.reserve(3);
    for (int round = 0; round < 3; ++round) times.push_back(ours(big, docs));
    std::printf("%6d documents: %6.2f us and %6.0f bytes per document\n", docs,
                median(times) / docs * 1e6, bytesPerDoc(big, docs));
  }
  std::printf("reply-parse %.2f\n", mine / theirs);
  return 0;
}
