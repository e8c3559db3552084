/*
 * Splits text and properties into UTF-16 chunks and answers a client's size requests with them
 * over two descriptors. serve() obtains a source, then reads one request at a time; each size
 * request leads to one next() call on the source and one header and body from sendChunk. Both
 * sources keep their position between calls, so a document can go out in pieces of whatever sizes
 * the client asks for. An empty chunk marks the end, which is why neither source returns one
 * earlier for a nonzero limit.
 */
#include "platform/doc2text/Protocol.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "platform/doc2text/Failure.h"

namespace doc2text {
namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kMaxRequestLine = 64;

// A whole number of UTF-16 units whenever the limit allows one.
size_t evenLimit(size_t limit) { return limit >= 2 ? limit & ~size_t{1} : limit; }

std::string utf16(const std::string& text) {
  Utf16Encoder encoder;
  std::string out;
  encoder.encode(text, out);
  encoder.finish(out);
  return out;
}

}  // namespace

// Pulls from the reader until a full answer is waiting or the text ends; a piece that encodes to
// nothing just makes the loop go on. Odd limits are rounded down so that no unit is split: 7 gives
// 6 bytes, but 1 stays 1, since 0 would look like the end.
Chunk TextChunks::next(size_t limit) {
  limit = evenLimit(limit);
  while (!ended_ && pending_.size() - sent_ < limit) {
    std::string text;
    if (reader_->next(text)) {
      encoder_.encode(text, pending_);
    } else {
      encoder_.finish(pending_);
      ended_ = true;
    }
  }
  Chunk chunk;
  size_t count = std::min(limit, pending_.size() - sent_);
  chunk.bytes.assign(pending_, sent_, count);
  sent_ += count;
  // Sent bytes are erased only once they exceed half the buffer, which saves moving the rest on
  // each small request: of 10 bytes, 4 sent stay, 6 sent are dropped.
  if (sent_ > pending_.size() / 2) {
    pending_.erase(0, sent_);
    sent_ = 0;
  }
  return chunk;
}

PropertyChunks::PropertyChunks(const Properties& properties) {
  for (const Property& property : properties) {
    int id = static_cast<int>(property.id);
    chunks_.push_back({id, true, utf16(propertyName(property.id))});
    chunks_.push_back({id, false, utf16(property.value)});
  }
}

Chunk PropertyChunks::next(size_t limit) {
  limit = evenLimit(limit);
  // Steps over finished chunks and also over empty names or values, which the client would
  // otherwise take for the end of the document.
  while (current_ < chunks_.size() && sent_ == chunks_[current_].bytes.size()) {
    ++current_;
    sent_ = 0;
  }
  if (current_ == chunks_.size() || limit == 0) return {};
  const Chunk& whole = chunks_[current_];
  Chunk piece{whole.propertyId, whole.isName, whole.bytes.substr(sent_, limit)};
  sent_ += piece.bytes.size();
  return piece;
}

void ProtocolServer::sendStartBlock(FileType type) {
  char block[kHeaderSize] = {};
  int32_t value = static_cast<int32_t>(type);
  std::memcpy(block, &value, sizeof(value));
  writeAll(block, sizeof(block));
}

void ProtocolServer::sendFileType(FileType type) {
  int32_t value = static_cast<int32_t>(type);
  writeAll(reinterpret_cast<const char*>(&value), sizeof(value));
}

// The first source is opened before any request is read, so a failure to open comes before the
// first answer. A restart sends nothing itself.
void ProtocolServer::serve(const std::function<std::unique_ptr<ChunkSource>()>& open) {
  std::unique_ptr<ChunkSource> source = open();
  for (;;) {
    size_t size = 0;
    switch (nextRequest(size)) {
      case RequestKind::kQuit:
        return;
      case RequestKind::kRestart:
        source.reset();
        source = open();
        break;
      case RequestKind::kSize:
        sendChunk(source->next(size));
        break;
    }
  }
}

ProtocolServer::RequestKind ProtocolServer::nextRequest(size_t& size) {
  std::string line;
  if (!readLine(line)) return RequestKind::kQuit;
  // Must come before the number is parsed, because from_chars takes no minus sign for an unsigned
  // type.
  if (line == "-1") return RequestKind::kRestart;
  unsigned long long value = 0;
  auto parsed = std::from_chars(line.data(), line.data() + line.size(), value);
  if (parsed.ec != std::errc() || parsed.ptr != line.data() + line.size())
    throw Failure(ExitCode::kUsage, "unreadable request \"" + line + "\"");
  if (value == 0) return RequestKind::kQuit;
  size = static_cast<size_t>(value);
  return RequestKind::kSize;
}

// One request line without its line feed (and a carriage return before
// it); false when the client closed its end.
bool ProtocolServer::readLine(std::string& line) {
  for (;;) {
    size_t end = input_.find('\n');
    if (end != std::string::npos) {
      line = input_.substr(0, end);
      // Whatever follows the line feed stays in input_, as one read may bring several requests.
      input_.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    if (input_.size() > kMaxRequestLine) throw Failure(ExitCode::kUsage, "request line too long");
    char buffer[256];
    ssize_t count = ::read(requestFd_, buffer, sizeof(buffer));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    input_.append(buffer, static_cast<size_t>(count));
  }
}

void ProtocolServer::sendChunk(const Chunk& chunk) {
  char header[kHeaderSize + 1];
  std::memset(header, ' ', sizeof(header));
  int length = std::snprintf(header, sizeof(header), "%d %d %zu ", chunk.propertyId,
                             chunk.isName ? 1 : 0, chunk.bytes.size());
  // Replaces the terminating NUL of snprintf with a blank: "0 0 4096 " ends at index 9, and blanks
  // fill the header up to 32 bytes.
  if (length > 0 && static_cast<size_t>(length) < kHeaderSize) header[length] = ' ';
  writeAll(header, kHeaderSize);
  writeAll(chunk.bytes.data(), chunk.bytes.size());
}

void ProtocolServer::writeAll(const char* data, size_t size) {
  while (size > 0) {
    ssize_t count = ::write(replyFd_, data, size);
    if (count < 0 && errno == EINTR) continue;
    // The client has gone: nobody is left to answer.
    if (count <= 0) throw Failure(ExitCode::kDone, "the client closed the reply pipe");
    data += count;
    size -= static_cast<size_t>(count);
  }
}

}  // namespace doc2text
