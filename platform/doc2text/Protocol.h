#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/doc2text/DocumentReader.h"
#include "platform/doc2text/FileType.h"
#include "platform/doc2text/Utf16Encoder.h"

namespace doc2text {

// One answer of the child: up to the requested number of bytes of UTF-16
// (little-endian) data, with the property it belongs to (0 for text) and
// whether the bytes are the property's name.
struct Chunk {
  int propertyId = 0;
  bool isName = false;
  std::string bytes;  // empty: the end of the document
};

// A sequence of chunks, each no larger than asked for. Made anew when the
// client asks to start the document again.
class ChunkSource {
 public:
  virtual ~ChunkSource() = default;
  virtual Chunk next(size_t limit) = 0;
};

// The text of a document as chunks.
class TextChunks : public ChunkSource {
 public:
  explicit TextChunks(std::unique_ptr<DocumentReader> reader) : reader_(std::move(reader)) {}
  Chunk next(size_t limit) override;

 private:
  std::unique_ptr<DocumentReader> reader_;
  Utf16Encoder encoder_;
  std::string pending_;  // encoded, not yet sent
  size_t sent_ = 0;      // bytes of pending_ already sent
  bool ended_ = false;
};

// A document's properties as chunks: for each, its name, then its value.
class PropertyChunks : public ChunkSource {
 public:
  explicit PropertyChunks(const Properties& properties);
  Chunk next(size_t limit) override;

 private:
  std::vector<Chunk> chunks_;  // whole names and values, in order
  size_t current_ = 0;
  size_t sent_ = 0;
};

// The child's side of the conversation with the client over two
// descriptors, which the server does not own. Requests are "%u\n" (send up
// to that many bytes), "-1\n" (start again) and "0\n" (quit); each size
// request gets a 32-byte header (property id, name flag, byte count) and the
// bytes. Throws Failure(kUsage) for a request it cannot read; whatever the
// chunk source throws is passed on.
class ProtocolServer {
 public:
  ProtocolServer(int requestFd, int replyFd) : requestFd_(requestFd), replyFd_(replyFd) {}

  // The 32 bytes sent unasked at the start of text and property mode.
  void sendStartBlock(FileType type);
  // The only answer of file identification: the type as 4 bytes.
  void sendFileType(FileType type);
  // Answers requests until the client quits or closes its end.
  void serve(const std::function<std::unique_ptr<ChunkSource>()>& open);

 private:
  enum class RequestKind { kSize, kRestart, kQuit };
  RequestKind nextRequest(size_t& size);
  bool readLine(std::string& line);
  void sendChunk(const Chunk& chunk);
  void writeAll(const char* data, size_t size);

  int requestFd_;
  int replyFd_;
  std::string input_;
};

}  // namespace doc2text
