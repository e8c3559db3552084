#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/core/connection/CQXClusterFailoverConFactory.h"
#include "searchutil/io/HandshakeSettings.h"

using BRSearchUtil::ErrorCode;
using BRSearchUtil::StreamInterface;
using BRSearchUtil::String;

namespace {

String codeName(ErrorCode code) { return String(BRSearchUtil::errorCodeName(code)); }

String acknowledgementWord() {
  String word;
  String problem;
  if (BRSearchUtil::HandshakeSettings::acknowledgementWord(word, problem) != BRSearchUtil::OK) {
    throw EQXRequestException(String("Unable to send request: ") + problem);
  }
  return word;
}

void checkGreeting(StreamInterface& stream, const String& word) {
  String line;
  ErrorCode code = line.readLine(stream);
  if (code != BRSearchUtil::OK) {
    throw EQXIOException(String("Unable to read server acknowledgement: ") + codeName(code));
  }
  if (line.getLength() < word.getLength() || line.find(word) != 0) {
    throw EQXIOException(String("Invalid server acknowledgement (") + line + ")");
  }
}

void writePing(StreamInterface& stream) {
  stream.write("ping\n", 5);
  stream.flush();
  if (stream.hasError()) {
    throw EQXIOException(String("Unable to write request to server: ") +
                         codeName(stream.getError(nullptr)));
  }
}

// Reads the reply to its end and throws it away.
void drainReply(StreamInterface& stream) {
  char block[512];
  while (stream.read(block, sizeof block) > 0 && !stream.hasError()) {
  }
  int systemError = 0;
  ErrorCode code = stream.getError(&systemError);
  if (code != BRSearchUtil::OK && code != BRSearchUtil::EC_EOF) {
    throw EQXIOException(String("Error reading response from stream: ") + codeName(code) + " [ " +
                             String(systemError) + " ] ",
                         code, systemError);
  }
}

// Closes on the way out of a failure, which stays the one reported.
void closeAfterFailure(IQXConnectionImpl& connection) {
  try {
    connection.close();
  } catch (const EQXIOException& e) {
    qxTrace(APIGlobals::TRACE_PROBLEM, [&] { return String(e.getMessage()); });
  }
}

}  // namespace

void CQXClusterFailoverConFactory::pingServer(IQXConnectionImpl& connection, float timeout) {
  String word = acknowledgementWord();
  connection.setSoTimeout(timeout);
  connection.connect();
  try {
    StreamInterface& stream = *connection.getStream();
    checkGreeting(stream, word);
    writePing(stream);
    drainReply(stream);
  } catch (...) {
    closeAfterFailure(connection);
    throw;
  }
  connection.close();
}
