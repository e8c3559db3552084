#include "capi/core/connection/CQXRequestSender.h"

#include <algorithm>
#include <new>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "searchutil/io/HandshakeSettings.h"

using BRSearchUtil::ErrorCode;
using BRSearchUtil::StreamInterface;
using BRSearchUtil::String;

namespace {

constexpr const char* kBacklogText = "Handshake connection queue backlog exceeds maximum";
constexpr const char* kGivingUp = "Failover failed.  Throwing exception.";

// All three pass on the caller's place, so that a trace names the line it
// came from.
void traceProblem(const char* text, std::source_location where = std::source_location::current()) {
  qxTrace(APIGlobals::TRACE_PROBLEM, [&] { return String(text); }, where);
}

void traceFailure(const String& text,
                  std::source_location where = std::source_location::current()) {
  qxTrace(APIGlobals::TRACE_FAILURE, [&] { return text; }, where);
}

// Traces that a write failed for good, naming a time-out as the likely cause.
void traceWriteGivingUp(ErrorCode code,
                        std::source_location where = std::source_location::current()) {
  if (code == BRSearchUtil::SOCKET_TIMEOUT) traceProblem("Error was a socket timeout.", where);
  traceProblem(kGivingUp, where);
}

bool writeFailed(StreamInterface& stream, ErrorCode& code) {
  if (!stream.hasError()) return false;
  code = stream.getError(nullptr);
  return true;
}

}  // namespace

// The two values of the node handshake, read once per send.
struct CQXRequestSender::Handshake {
  String word;
  String key;
};

CQXRequestSender::CQXRequestSender(IQXConnectionImpl* connection, IQXStreamWriter* requestWriter,
                                   CQXResponseParser* responseParser)
    : connection(connection), requestWriter(requestWriter), responseParser(responseParser) {}

void CQXRequestSender::send() {
  connection->close();
  triedServers.clear();
  Handshake handshake;
  String problem;
  if (BRSearchUtil::HandshakeSettings::acknowledgementWord(handshake.word, problem) !=
          BRSearchUtil::OK ||
      BRSearchUtil::HandshakeSettings::requestKey(handshake.key, problem) != BRSearchUtil::OK) {
    throw EQXRequestException(String("Unable to send request: ") + problem);
  }
  try {
    bool failedOver = false;
    do {
      startAttempt(failedOver);
      failedOver = attempt(handshake) == Outcome::FAILED_OVER;
    } while (failedOver);
  } catch (...) {
    closeQuietly();
    throw;
  }
  connection->close();
}

// The socket is gone either way; the failure being reported matters more
// than one of closing.
void CQXRequestSender::closeQuietly() {
  try {
    connection->close();
  } catch (const EQXIOException& e) {
    qxTrace(APIGlobals::TRACE_PROBLEM, [&] { return String(e.getMessage()); });
  }
}

// The connection is closed before the factory moves it, so that every attempt
// opens a socket of its own.
bool CQXRequestSender::tryFailover() {
  closeQuietly();
  return connection->failover();
}

void CQXRequestSender::startAttempt(bool failedOver) {
  String target = connection->getHostName() + ":" + String(connection->getPort());
  if (failedOver) {
    qxTrace(APIGlobals::TRACE_DETAIL, [] { return String("Resetting parser after failover."); });
    responseParser->reset();
    if (std::find(triedServers.begin(), triedServers.end(), target) != triedServers.end()) {
      traceFailure("Failover failed; throwing exception.");
      throw EQXIOException("Failover failed -- no servers left to accept request");
    }
  }
  triedServers.push_back(std::move(target));
}

CQXRequestSender::Outcome CQXRequestSender::attempt(const Handshake& handshake) {
  StreamInterface* stream = nullptr;
  try {
    connection->connect();
    stream = connection->getStream();
  } catch (const EQXIOException&) {
    traceProblem("Connect failed; trying failover.");
    if (tryFailover()) return Outcome::FAILED_OVER;
    traceFailure("Failover failed; throwing exception.");
    throw;
  }
  if (!readAcknowledgement(*stream, handshake) || !writeKey(*stream, handshake) ||
      !writeRequest(*stream) || !readReply(*stream)) {
    return Outcome::FAILED_OVER;
  }
  return Outcome::DONE;
}

bool CQXRequestSender::readAcknowledgement(StreamInterface& stream, const Handshake& handshake) {
  String line;
  if (ErrorCode error = line.readLine(stream); error != BRSearchUtil::OK) {
    traceProblem("Error reading server acknowledgement; trying failover.");
    if (tryFailover()) return false;
    traceFailure(kGivingUp);
    throw EQXIOException(String("Unable to read server acknowledgement: ") +
                         BRSearchUtil::errorCodeName(error));
  }
  if (line.getLength() >= handshake.word.getLength() && line.find(handshake.word) == 0) {
    return true;
  }
  String backlogLine = line;
  while (backlogLine.find(String(kBacklogText)) < 0) {
    backlogLine = "";
    if (backlogLine.readLine(stream) != BRSearchUtil::OK) {
      String message = String("Invalid server acknowledgement: ") + line;
      traceFailure(message);
      throw EQXIOException(message);
    }
  }
  if (tryFailover()) return false;
  traceFailure(kGivingUp);
  throw EQXRequestException(String("Error reported by server: ") + backlogLine);
}

bool CQXRequestSender::writeKey(StreamInterface& stream, const Handshake& handshake) {
  stream.write("KEY ", 4);
  stream.write(handshake.key);
  stream.putc(' ');
  // The key leaves together with the request, in one send: a failure to pass
  // it on shows at the request's flush, which fails over the same way.
  ErrorCode code = BRSearchUtil::OK;
  if (!writeFailed(stream, code)) return true;
  traceProblem("Error writing request key to server; trying failover.");
  if (tryFailover()) return false;
  traceWriteGivingUp(code);
  throw EQXIOException(String("Socket error (probably timeout) ") + "while writing server key");
}

bool CQXRequestSender::writeRequest(StreamInterface& stream) {
  qxTrace(APIGlobals::TRACE_DETAIL, [] { return String("Writing request to search server."); });
  try {
    requestWriter->write(stream);
  } catch (const EQXTokenizerException& e) {
    traceFailure(String("Terminating request due to api exception: ") + e.getMessage());
    throw;
  } catch (const EQXIOException&) {
    ErrorCode code = stream.getError(nullptr);
    traceProblem("Caught IO exception writing request to server; trying failover.");
    if (tryFailover()) return false;
    traceWriteGivingUp(code);
    throw;
  }
  stream.putc('\n');
  stream.flush();
  ErrorCode code = BRSearchUtil::OK;
  if (!writeFailed(stream, code)) return true;
  traceProblem("Error flushing request to server; trying failover.");
  if (tryFailover()) return false;
  traceWriteGivingUp(code);
  throw EQXIOException(String("Socket error (probably timeout) ") + "while writing request");
}

bool CQXRequestSender::readReply(StreamInterface& stream) {
  qxTrace(APIGlobals::TRACE_DETAIL, [] { return String("Reading search server response."); });
  for (;;) {
    void* buffer = responseParser->getBuffer(READ_BLOCK);
    if (buffer == nullptr) {
      traceFailure("Unable to allocate memory for parse buffer;  throwing bad_alloc.");
      throw std::bad_alloc();
    }
    unsigned count = stream.read(buffer, READ_BLOCK);
    if ((stream.hasError() && !stream.eof()) || static_cast<int>(count) < 0) {
      return streamFailed(stream);
    }
    // Once the node has closed, the next read could only answer 0 bytes, so
    // the final (empty) block is parsed without asking for it.
    const int length = static_cast<int>(count);
    const bool closed = length > 0 && stream.eof();
    if (responseParser->parseBuffer(length, length == 0) != 0 &&
        (!closed || responseParser->parse(nullptr, 0, true) != 0)) {
      if (length == 0 || closed) break;
      continue;
    }
    if (responseParser->getErrorCode() == CQXResponseParser::SERVER_ERROR) serverFailed();
    return parseFailed();
  }
  return checkRejected();
}

bool CQXRequestSender::streamFailed(StreamInterface& stream) {
  int systemError = 0;
  ErrorCode code = stream.getError(&systemError);
  traceProblem("Stream error reading search server response; trying failover.");
  if (tryFailover()) return false;
  String message = String("Error reading response from stream: ") +
                   BRSearchUtil::errorCodeName(code) + " [ " + String(systemError) + " ] ";
  traceFailure(message);
  throw EQXIOException(message, 0, systemError);
}

void CQXRequestSender::serverFailed() {
  String message = responseParser->getMessage();
  if (responseParser->hasError()) {
    qxTrace(APIGlobals::TRACE_PROBLEM,
            [&] { return String("Search server reported error: ") + message; });
    throw EQXRequestException(String("Error reported by server: ") + message);
  }
  String text = String("Error parsing search server response: ") + message;
  qxTrace(APIGlobals::TRACE_PROBLEM, [&] { return text; });
  throw EQXRequestException(text);
}

bool CQXRequestSender::parseFailed() {
  String message = String("Error during response parsing: ") + responseParser->getMessage();
  qxTrace(APIGlobals::TRACE_PROBLEM, [&] { return message; });
  traceProblem("Trying failover.");
  if (tryFailover()) return false;
  traceFailure(kGivingUp);
  throw EQXIOException(message);
}

// Asked only of a reply that was read to its end: after a failover for
// another reason the next node is already chosen, and asking again would
// skip one.
bool CQXRequestSender::checkRejected() {
  if (!responseParser->wasRejected()) return true;
  traceProblem("Search server rejected request, will failover");
  if (tryFailover()) return false;
  traceFailure(kGivingUp);
  throw EQXRequestRejectedException(String("Request rejected from search server: ") +
                                    responseParser->getMessage());
}
