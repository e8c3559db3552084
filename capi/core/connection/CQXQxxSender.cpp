#include "capi/core/connection/CQXQxxSender.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "capi/base/APIGlobals.h"
#include "capi/base/CommandValue.h"
#include "capi/base/EQXAPIException.h"
#include "searchutil/base/Clock.h"

using BRSearchUtil::ErrorCode;
using BRSearchUtil::StdioStream;
using BRSearchUtil::StreamInterface;
using BRSearchUtil::String;

namespace {

constexpr const char* kGreeting = "qxxd ok";
constexpr int kTemporaryAttempts = 100;
constexpr int kLinkHops = 40;  // as many as the system follows in one path

// Both pass on the caller's place, so that a trace names the line it came from.
void traceDetail(const char* text, std::source_location where = std::source_location::current()) {
  qxTrace(APIGlobals::TRACE_DETAIL, [&] { return String(text); }, where);
}

void traceProblem(const String& text,
                  std::source_location where = std::source_location::current()) {
  qxTrace(APIGlobals::TRACE_PROBLEM, [&] { return text; }, where);
}

// The leading decimal number of a line, as the service writes it; 0 when
// there is none, and the largest value when it does not fit.
unsigned parseSize(const String& line) {
  const char* begin = line;
  const char* end = begin + line.getLength();
  while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
  if (begin < end && *begin == '+') ++begin;
  unsigned value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  (void)stop;
  if (error == std::errc::result_out_of_range) return UINT32_MAX;
  return error == std::errc() ? value : 0;
}

// A failed close is traced: the descriptor is released either way.
void closeQuietly(IQXConnectionImpl& connection) {
  try {
    connection.close();
  } catch (const EQXIOException& e) {
    traceProblem(String("CQXQxxSender: ") + e.getMessage());
  }
}

String quotedPath(const String& remotePath) {
  CommandValue::check(remotePath, CommandValue::QUOTED_TEXT, "Remote path");
  return String("\"") + remotePath + "\"";
}

// The file that a path names once its symbolic links are followed: the
// path itself when it is no link. False for a chain that does not end.
bool followLinks(String& path) {
  for (int hop = 0; hop < kLinkHops; ++hop) {
    char named[PATH_MAX];
    const ssize_t length = ::readlink(path, named, sizeof(named) - 1);
    if (length < 0) return true;
    named[length] = '\0';
    // A relative link names a file of the link's own folder.
    const int slash = path.findLast('/');
    path = named[0] == '/' || slash < 0
               ? String(named)
               : path.substring(0, static_cast<unsigned>(slash) + 1) + named;
  }
  return false;
}

// A new file beside the target, so that the target changes only by the
// final rename. It takes the target's permission bits, or those of any new
// file (0666 less the umask) when there is no target yet.
int createBeside(const String& target, String& path) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    path = target + ".part-" + String(static_cast<int>(::getpid())) + "-" +
           String(counter.fetch_add(1));
    int fd;
    do {
      fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == EEXIST) continue;
    struct stat existing{};
    if (fd >= 0 && ::stat(target, &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
    return fd;
  }
  return -1;
}

// The partial file of a transfer that failed; it goes when the transfer
// does not complete. A link keeps its place: the file that it names is the
// one replaced.
class PartialFile {
 public:
  explicit PartialFile(const String& localPath) : target(localPath) {
    if (!followLinks(target)) return;
    const int fd = createBeside(target, path);
    if (fd >= 0) file = std::make_unique<StdioStream>(fd, "wb", true);
  }
  ~PartialFile() {
    if (file) file->close();
    if (!committed && file) ::unlink(path);
  }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  bool isOpen() const { return file != nullptr; }
  StdioStream& stream() { return *file; }
  // Writes the data to disk and puts the file in the target's place.
  bool commit() {
    const bool written = file->flush() == BRSearchUtil::OK && file->close() == BRSearchUtil::OK;
    if (!written || std::rename(path, target) != 0) return false;
    committed = true;
    return true;
  }

 private:
  String target;
  String path;
  std::unique_ptr<StdioStream> file;
  bool committed = false;
};

}  // namespace

CQXQxxSender::CQXQxxSender(IQXConnection* connection)
    : connection(dynamic_cast<IQXConnectionImpl*>(connection)) {
  if (this->connection == nullptr) {
    throw EQXIOException("Connection cannot reach a file-exchange service");
  }
  try {
    connect();
  } catch (...) {
    // No destructor runs for a sender that failed to start, so its socket
    // goes here rather than at the connection's next use.
    closeQuietly(*this->connection);
    throw;
  }
}

CQXQxxSender::~CQXQxxSender() { closeQuietly(*connection); }

StreamInterface& CQXQxxSender::stream() { return *connection->getStream(); }

void CQXQxxSender::connect() {
  statusCode = 0;
  payloadSize = 0;
  connection->close();
  connection->connect();
  String line;
  if (line.readLine(stream()) != BRSearchUtil::OK) {
    traceProblem("CQXQxxSender: error reading acknowledgement");
    throw EQXIOException("Error reading qxxd acknowledgement");
  }
  if (line.find(String(kGreeting)) != 0) {
    BRSearchUtil::stdoutStream.write(String("invalid server ack: ") + line + "\n");
    BRSearchUtil::stdoutStream.flush();
    traceProblem("CQXQxxSender: invalid server acknowledgement");
    throw EQXIOException("Invalid server acknowledgement");
  }
}

// Only a time-out is reported here; any other failure of the request line
// shows when the reply is read.
void CQXQxxSender::writeRequest(const String& line) {
  traceDetail("CQXQxxSender: writing request to stream.");
  StreamInterface& out = stream();
  out.write(line);
  if (out.hasError()) {
    traceProblem("CQXQxxSender: error writing bytes.");
    if (out.getError(nullptr) == BRSearchUtil::SOCKET_TIMEOUT) {
      traceProblem("CQXQxxSender: timeout on send.  Throwing exception");
      throw EQXIOException("socket timeout on send.");
    }
  }
  out.putc('\n');
  out.flush();
  if (out.hasError()) {
    traceProblem("CQXQxxSender: error flushing stream.");
    if (out.getError(nullptr) == BRSearchUtil::SOCKET_TIMEOUT) {
      traceProblem("CQXQxxSender: timeout on flush.  Throwing exception.");
      throw EQXIOException("socket timeout on flush");
    }
  }
}

void CQXQxxSender::sendText(const String& text) {
  traceDetail("CQXQxxSender: sending text.");
  StreamInterface& out = stream();
  const unsigned count = out.write(text.operator char*(), text.getLength());
  if (count != text.getLength()) {
    throw EQXIOException(String("Expected to write ") + String(text.getLength()) +
                         " bytes but only wrote " + String(count));
  }
  out.flush();
}

// Every byte goes, a byte-order mark included, since the request line
// announced the whole size.
void CQXQxxSender::sendFile(StdioStream& file) {
  traceDetail("CQXQxxSender: sending file.");
  StreamInterface& out = stream();
  file.clearError();
  char block[BLOCK];
  while (!file.eof()) {
    const unsigned count = file.read(block, BLOCK);
    if (file.hasError() && !file.eof()) {
      traceProblem("CQXQxxSender: error reading data from file");
      throw EQXIOException(String("error reading data from file: ") +
                           BRSearchUtil::errorCodeName(file.getError(nullptr)));
    }
    if (count == 0) break;
    if (out.write(block, count) != count || out.hasError()) {
      traceProblem("CQXQxxSender: error writing file to stream.");
      throw EQXIOException(String("error writing file to stream: ") +
                           BRSearchUtil::errorCodeName(out.getError(nullptr)));
    }
  }
  if (out.flush() != BRSearchUtil::OK) {
    throw EQXIOException(String("error writing file to stream: ") +
                         BRSearchUtil::errorCodeName(out.getError(nullptr)));
  }
}

void CQXQxxSender::readResponse() {
  traceDetail("CQXQxxSender: reading response from stream.");
  String line;
  if (ErrorCode error = line.readLine(stream()); error != BRSearchUtil::OK) {
    String message = String("CQXQxxSender: error reading status code from stream: ") +
                     BRSearchUtil::errorCodeName(error);
    qxTrace(APIGlobals::TRACE_PROBLEM, [&] { return message; });
    throw EQXIOException(message);
  }
  statusCode = line.toInt();
  line = "";
  if (line.readLine(stream()) != BRSearchUtil::OK) {
    traceProblem("CQXQxxSender: error reading payload size from stream.");
    throw EQXIOException("error reading payload size");
  }
  payloadSize = parseSize(line);
}

namespace {

// One read of at most length bytes; a stream error other than the end
// throws.
unsigned readPayloadPiece(StreamInterface& in, char* buffer, unsigned length) {
  const unsigned count = in.read(buffer, length);
  if (in.hasError() && !in.eof()) {
    traceProblem("CQXQxxSender: error reading payload from stream.");
    throw EQXIOException("error reading payload");
  }
  return count;
}

}  // namespace

// Never more than the announced size is read, so a node that sends on and on
// costs no memory: one byte beyond it, already there or arriving before the
// service closes, makes the payload incomplete, and the rest stays unread.
void CQXQxxSender::receivePayload(const std::function<void(const char*, unsigned)>& take) {
  StreamInterface& in = stream();
  unsigned received = 0;
  char block[BLOCK];
  while (received < payloadSize && !in.eof()) {
    const unsigned count = readPayloadPiece(in, block, std::min(BLOCK, payloadSize - received));
    if (count == 0) break;
    take(block, count);
    received += count;
  }
  const bool more = !in.eof() && received == payloadSize && readPayloadPiece(in, block, 1) > 0;
  if (received != payloadSize || more) {
    traceProblem("CQXQxxSender: incomplete payload on stream.");
    throw EQXIOException("incomplete payload");
  }
}

void CQXQxxSender::receivePayloadAsString(String& result) {
  traceDetail("CQXQxxSender: receiving payload as string.");
  result = "";
  receivePayload([&result](const char* bytes, unsigned count) { result.append(bytes, count); });
}

void CQXQxxSender::receivePayloadAsFile(const String& localPath) {
  traceDetail("CQXQxxSender: receiving payload as file.");
  PartialFile file(localPath);
  if (!file.isOpen()) {
    traceProblem(String("CQXQxxSender: unable to open ") + localPath + " for output.");
    throw EQXIOException(String("unable to open ") + localPath + " for output");
  }
  receivePayload([&](const char* bytes, unsigned count) {
    if (file.stream().write(bytes, count) != count || file.stream().hasError()) {
      traceProblem(String("CQXQxxSender: error writing to ") + localPath);
      throw EQXIOException(String("error writing to ") + localPath);
    }
  });
  if (!file.commit()) {
    traceProblem(String("CQXQxxSender: error writing to ") + localPath);
    throw EQXIOException(String("error writing to ") + localPath);
  }
}

int CQXQxxSender::sendCommand(const String& command, String& result) {
  writeRequest(command);
  readResponse();
  receivePayloadAsString(result);
  return statusCode;
}

int CQXQxxSender::putText(const String& text, const String& remotePath) {
  writeRequest(String("PUT ") + quotedPath(remotePath) + " " + String(text.getLength()));
  sendText(text + "\n");
  readResponse();
  String dropped;
  receivePayloadAsString(dropped);
  return statusCode;
}

int CQXQxxSender::putFile(const String& localPath, const String& remotePath) {
  const String path = quotedPath(remotePath);
  StdioStream file;
  if (file.openForReading(localPath) != BRSearchUtil::OK || file.rewind() != BRSearchUtil::OK) {
    traceProblem(String("CQXQxxSender: error opening ") + localPath + " for input.");
    throw EQXIOException(String("error opening ") + localPath + " for input");
  }
  writeRequest(String("PUT ") + path + " " + String(static_cast<long>(file.getSize())));
  sendFile(file);
  readResponse();
  String dropped;
  receivePayloadAsString(dropped);
  file.close();
  return statusCode;
}

// A refusal's payload is read and dropped; the local file stays as it was.
int CQXQxxSender::getFile(const String& remotePath, const String& localPath) {
  writeRequest(String("GET ") + quotedPath(remotePath));
  readResponse();
  if (statusCode != 0) {
    String dropped;
    receivePayloadAsString(dropped);
    return statusCode;
  }
  receivePayloadAsFile(localPath);
  return statusCode;
}

void CQXQxxSender::writeProgress(const String& text, bool endLine) {
  StreamInterface& out = progress != nullptr ? *progress : BRSearchUtil::stderrStream;
  out.write(text);
  if (endLine) out.write("\r\n", 2);
  out.flush();
}

int CQXQxxSender::waitFor(const String& processID) {
  CommandValue::check(processID, CommandValue::WORD, "Process id");
  const String request = String("PNG ") + processID;
  for (;;) {
    writeRequest(request);
    sendText(request + "\n");
    readResponse();
    String dropped;
    receivePayloadAsString(dropped);
    writeProgress(String("Checking to see if process ") + processID + " has ended...", false);
    if (statusCode == 0) {
      writeProgress("yes.", true);
      return statusCode;
    }
    writeProgress(" no -- trying again", true);
    BRSearchUtil::sleepMilliseconds(pollMilliseconds);
    connect();
  }
}
