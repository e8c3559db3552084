#include "capi/util/CQXOutsideInTokenSource.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"

using BRSearchUtil::String;

namespace {

constexpr unsigned HEADER_SIZE = 32;
constexpr unsigned START_BLOCK_SIZE = 32;
constexpr unsigned FILE_TYPE_SIZE = 4;

// The child's arguments for each mode, between the program and the path.
struct ModeArguments {
  const char* flags[4];
};
constexpr ModeArguments kModeArguments[] = {
    {{"--text-mode", "--server-mode", "--output-encoding", "347078656"}},
    {{"--property-mode", "--server-mode", "--output-encoding", "347078656"}},
    {{"--fileid-mode", nullptr, nullptr, nullptr}},
};

// The path goes last as one argument of its own, so no character in it can
// change what the child is asked to do.
std::vector<std::string> commandLine(const String& command, int mode, const String& path) {
  std::vector<std::string> arguments{std::string(command, command.getLength())};
  const ModeArguments& chosen = kModeArguments[mode >= 0 && mode <= 2 ? mode : 0];
  for (const char* flag : chosen.flags) {
    if (flag != nullptr) arguments.emplace_back(flag);
  }
  arguments.emplace_back(path, path.getLength());
  return arguments;
}

// The header's bytes from a position to its end or its first NUL.
String headerText(const char* header, unsigned from) {
  String text;
  for (unsigned i = from; i < HEADER_SIZE && header[i] != 0; ++i) text += header[i];
  return text;
}

// A decimal number with optional leading white space and sign, read within
// the header; false when no digit follows. Large values saturate.
bool parseNumber(const char* header, unsigned& position, long long& value) {
  while (position < HEADER_SIZE && BRSearchUtil::isSpace(header[position])) ++position;
  bool negative = false;
  if (position < HEADER_SIZE && (header[position] == '-' || header[position] == '+'))
    negative = header[position++] == '-';
  const unsigned digitsFrom = position;
  value = 0;
  for (; position < HEADER_SIZE && header[position] >= '0' && header[position] <= '9'; ++position)
    value = std::min(value * 10 + (header[position] - '0'), 1LL << 40);
  if (negative) value = -value;
  return position > digitsFrom;
}

struct Header {
  int propertyId;
  bool isPropertyName;
  long long byteCount;
};

Header parseHeader(const char* header, unsigned size) {
  Header parsed{};
  long long value = 0;
  unsigned position = 0;
  if (!parseNumber(header, position, value))
    throw EQXTextExtractionException(
        "Unable to parse propertyId response header from OutsideIn process stream: " +
        headerText(header, 0));
  parsed.propertyId = static_cast<int>(value);
  unsigned from = ++position;
  if (!parseNumber(header, position, value))
    throw EQXTextExtractionException(
        "Unable to parse isPropertyName response header from OutsideIn process stream: " +
        headerText(header, from));
  parsed.isPropertyName = value != 0;
  from = ++position;
  // A count that the buffer cannot hold would overrun it.
  if (!parseNumber(header, position, value) || value < 0 || value > size)
    throw EQXTextExtractionException(
        "Unable to parse byte count response header from OutsideIn process stream: " +
        headerText(header, from));
  parsed.byteCount = value;
  return parsed;
}

// NUL characters would end the text early further on.
void blankOutNuls(unsigned char* data, unsigned count) {
  for (unsigned i = 0; i + 1 < count; i += 2) {
    if (data[i] == 0 && data[i + 1] == 0) data[i] = 0x20;
  }
}

}  // namespace

CQXOutsideInTokenSource::CQXOutsideInTokenSource(const String& path, int mode,
                                                 std::chrono::milliseconds replyWait)
    : path(path), mode(mode), replyWait(replyWait) {
  startChild();
}

CQXOutsideInTokenSource::CQXOutsideInTokenSource(const CQXOutsideInTokenSource& other)
    : CQXTokenSource(other), path(other.path), mode(other.mode), replyWait(other.replyWait) {
  startChild();
}

CQXOutsideInTokenSource::~CQXOutsideInTokenSource() {
  // A destructor reports nothing: a child that ended badly after its
  // document was read costs nothing more.
  try {
    closeProcess(true);
  } catch (const EQXTokenizerException& ignored) {
    static_cast<void>(ignored);
  }
}

void CQXOutsideInTokenSource::startChild() {
  process =
      std::make_unique<CQXChildProcess>(commandLine(apiGlobals.getDoc2textCommand(), mode, path));
  char start[START_BLOCK_SIZE];
  readExactly(start, mode == FILE_ID_MODE ? FILE_TYPE_SIZE : START_BLOCK_SIZE);
  std::memcpy(&fileType, start, sizeof fileType);
}

void CQXOutsideInTokenSource::readExactly(void* buffer, unsigned count) {
  auto* next = static_cast<char*>(buffer);
  while (count > 0) {
    const ssize_t got = process ? process->readSome(next, count, replyWait) : -1;
    const int error = process ? errno : EBADF;
    if (got == 0) failEndedChild();
    if (got < 0 && error == ETIMEDOUT) failSilentChild();
    if (got < 0)
      throw EQXTokenizerException(
          "Failure reading from OutsideIn process stream. Windows error code " + String(error), 0,
          error);
    next += got;
    count -= static_cast<unsigned>(got);
  }
}

// The child closed its output within an exchange: it ended, or is about to.
// Its exit code is reported when it is not 0; otherwise the reply is cut
// short all the same.
void CQXOutsideInTokenSource::failEndedChild() {
  if (endChild(false) == CQXChildProcess::CODE_LOST)
    throw EQXTextExtractionException(
        "doc2text process ended before its reply was complete; its exit code was taken by the "
        "host",
        0, EXIT_CODE_LOST);
  throw EQXTextExtractionException(
      "Failure reading from OutsideIn process stream. Windows error code " + String(EPIPE), 0,
      EPIPE);
}

// A child blocked on a read, a lock or a sleep never reaches its CPU limit.
void CQXOutsideInTokenSource::failSilentChild() {
  std::unique_ptr<CQXChildProcess> child = std::move(process);
  child->kill();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(replyWait).count();
  throw EQXTextExtractionException("doc2text process timed out: nothing came from it for " +
                                       String(static_cast<int>(seconds)) + " seconds",
                                   0, ETIMEDOUT);
}

// A child that has gone away is reported by its exit code, as on a read.
void CQXOutsideInTokenSource::failWrite(const char* context, int error) {
  if (error != EPIPE && error != ECONNRESET)
    throw EQXTokenizerException(String(context) + String(error), 0, error);
  endChild(false);
  throw EQXTextExtractionException(String(context) + String(error), 0, error);
}

unsigned CQXOutsideInTokenSource::readText(void* buffer, unsigned size, int& propertyId,
                                           bool& isPropertyName) {
  if (!process) throw EQXTokenizerException("Attempt to read from a closed token source.");
  char request[16];
  const int length = std::snprintf(request, sizeof request, "%u\n", size);
  if (int error = process->writeAll(request, static_cast<size_t>(length)))
    failWrite("Failure writing to OutsideIn process stream. Windows error code ", error);

  char header[HEADER_SIZE];
  readExactly(header, HEADER_SIZE);
  const Header parsed = parseHeader(header, size);
  const auto count = static_cast<unsigned>(parsed.byteCount);
  readExactly(buffer, count);
  blankOutNuls(static_cast<unsigned char*>(buffer), count);
  propertyId = parsed.propertyId;
  isPropertyName = parsed.isPropertyName;
  return count;
}

unsigned CQXOutsideInTokenSource::read(void* buffer, unsigned size) {
  int propertyId = 0;
  bool isPropertyName = false;
  return readText(buffer, size, propertyId, isPropertyName);
}

void CQXOutsideInTokenSource::reset() {
  const int error = process ? process->writeAll("-1\n", 3) : EBADF;
  if (error != 0)
    failWrite("Failure writing command to OutsideIn process stream. Windows error code ", error);
}

void CQXOutsideInTokenSource::closeProcess(bool sendQuit) { endChild(sendQuit); }

// A child whose exit code the host took has ended all the same, and counts as
// a good end.
int CQXOutsideInTokenSource::endChild(bool sendQuit) {
  if (!process) return 0;
  std::unique_ptr<CQXChildProcess> child = std::move(process);
  if (sendQuit) child->writeAll("0\n", 2);
  int exitCode = 0;
  const bool ended = child->waitForExit(EXIT_WAIT, exitCode);
  if (!ended) {
    child->kill();
    exitCode = 0;
  }
  child.reset();
  if (exitCode != 0 && exitCode != CQXChildProcess::CODE_LOST)
    throw EQXTextExtractionException(
        "doc2text process terminated with error code " + String(exitCode), 0, exitCode);
  if (!ended) throw EQXTextExtractionException("doc2text process forcibly terminated ", 0, -1);
  return exitCode;
}
