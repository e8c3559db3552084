#pragma once

#include <functional>
#include <memory>
#include "capi/core/connection/IQXConnection.h"
#include "searchutil/base/String.h"

#include "searchutil/io/StdioStream.h"

// The client of the file-exchange service that runs beside a search node:
// store a text or a file under a remote path, fetch a remote file, wait
// until a process of that machine has ended, or run a free command.
//
// The exchange: the service greets with a line that begins "qxxd ok"; the
// client sends one request line (and a body for PUT and PNG); the service
// answers a status line (0 is success), a payload-size line and the payload,
// which ends when it closes. Every operation reads the reply to its end, so
// one sender serves one operation: construction connects and checks the
// greeting, destruction closes; only waitFor reconnects, once per round.
//
// Remote paths go between double quotes and process ids stand as words, so
// a path holding a double quote or a control byte, and an id holding white
// space, a quote, a parenthesis or a control byte, are refused with
// EQXIllegalArgumentException before anything is sent; sendCommand sends its
// text as it stands. Files travel in blocks of 1024 bytes, byte for byte,
// whatever their size. getFile replaces the local file only once the status
// was 0 and the whole payload arrived; until then it writes beside it. The
// file replaced keeps its permission bits, and a local path that is a
// symbolic link stays one: the file that it names takes the payload.
//
// Every failure is EQXIOException; a status other than 0 is answered, not
// thrown. The connection is not owned and must outlive the sender; the
// sender closes it when it goes, and when its construction fails. One
// thread.
class CQXQxxSender {
 public:
  static constexpr unsigned BLOCK = 1024;

  explicit CQXQxxSender(IQXConnection* connection);
  ~CQXQxxSender();
  CQXQxxSender(const CQXQxxSender&) = delete;
  CQXQxxSender& operator=(const CQXQxxSender&) = delete;

  int sendCommand(const BRSearchUtil::String& command, BRSearchUtil::String& result);
  int putText(const BRSearchUtil::String& text, const BRSearchUtil::String& remotePath);
  int putFile(const BRSearchUtil::String& localPath, const BRSearchUtil::String& remotePath);
  int getFile(const BRSearchUtil::String& remotePath, const BRSearchUtil::String& localPath);
  // Asks once per round until the service answers 0; each round is reported
  // on the progress stream (standard error unless set).
  int waitFor(const BRSearchUtil::String& processID);

  // For callers that cannot wait a second between rounds, or report
  // elsewhere; the stream is not owned.
  void setPollInterval(unsigned milliseconds) { pollMilliseconds = milliseconds; }
  void setProgressStream(BRSearchUtil::StreamInterface* stream) { progress = stream; }

  int getStatusCode() const { return statusCode; }
  unsigned getPayloadSize() const { return payloadSize; }

 private:
  void connect();
  BRSearchUtil::StreamInterface& stream();
  void writeRequest(const BRSearchUtil::String& line);
  void sendText(const BRSearchUtil::String& text);
  void sendFile(BRSearchUtil::StdioStream& file);
  void readResponse();
  // Reads the announced payload, handing each block to take as it comes,
  // and then expects the end; a read error or a payload shorter or longer
  // than announced throws.
  void receivePayload(const std::function<void(const char*, unsigned)>& take);
  void receivePayloadAsString(BRSearchUtil::String& result);
  void receivePayloadAsFile(const BRSearchUtil::String& localPath);
  void writeProgress(const BRSearchUtil::String& text, bool endLine);

  IQXConnectionImpl* connection;
  int statusCode = 0;
  unsigned payloadSize = 0;
  unsigned pollMilliseconds = 1000;
  BRSearchUtil::StreamInterface* progress = nullptr;
};
