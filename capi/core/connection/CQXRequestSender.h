#pragma once

#include <vector>

#include "capi/base/IQXStreamWriter.h"
#include "capi/core/connection/IQXConnection.h"
#include "capi/core/response/CQXResponseParser.h"

// Sends one request to a search server node and reads its reply into a
// parser, failing over to other nodes through the connection.
//
// The exchange: a fresh connect; the node's greeting line, which begins with
// the acknowledgement word; "KEY ", the request key and a blank; the writer's
// text and a line feed; then the XML reply, read in blocks of 1024 bytes
// straight into the parser until the node closes.
//
// A failed connect, an unreadable greeting, a node whose handshake queue is
// full, a failed write, a failed read, a reply that cannot be parsed and a
// rejected request fail over; a greeting without the word, a tokenizer failure
// of the writer and an error or warning reported in the reply end the request
// at once, and so does a failover back to a node already tried. Without a
// node left the failure is thrown: EQXIOException and its kinds,
// EQXRequestException, EQXRequestRejectedException, or std::bad_alloc. When
// the acknowledgement word or the request key is not configured, send throws
// EQXRequestException naming the setting before it connects.
//
// The connection, writer and parser are not owned; the sender belongs to one
// request on one thread, and nobody else may use the connection meanwhile.
// The connection is closed on every way out of send.
class CQXRequestSender {
 public:
  static constexpr int READ_BLOCK = 1024;

  CQXRequestSender(IQXConnectionImpl* connection, IQXStreamWriter* requestWriter,
                   CQXResponseParser* responseParser);

  void send();

  // "host:port" of every node tried by the last send, in order.
  const std::vector<BRSearchUtil::String>& getTriedServers() const { return triedServers; }

 private:
  struct Handshake;
  enum class Outcome { DONE, FAILED_OVER };

  Outcome attempt(const Handshake& handshake);
  void startAttempt(bool failedOver);
  // Each step answers true to go on and false after a failover; a failure
  // without one is thrown.
  bool readAcknowledgement(BRSearchUtil::StreamInterface& stream, const Handshake& handshake);
  bool writeKey(BRSearchUtil::StreamInterface& stream, const Handshake& handshake);
  bool writeRequest(BRSearchUtil::StreamInterface& stream);
  bool readReply(BRSearchUtil::StreamInterface& stream);
  bool streamFailed(BRSearchUtil::StreamInterface& stream);
  [[noreturn]] void serverFailed();
  bool parseFailed();
  bool checkRejected();
  bool tryFailover();
  void closeQuietly();

  IQXConnectionImpl* connection;
  IQXStreamWriter* requestWriter;
  CQXResponseParser* responseParser;
  std::vector<BRSearchUtil::String> triedServers;
};
