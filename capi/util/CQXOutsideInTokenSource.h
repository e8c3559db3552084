#pragma once

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>

#include "capi/util/CQXChildProcess.h"
#include "capi/util/CQXTokenSource.h"
#include "searchutil/base/String.h"

// The text, properties or file type of one document, as the doc2text program
// (apiGlobals' doc2text command) extracts them in a child process of its own.
//
// Protocol: right after it starts, the child sends a start block (32 bytes;
// 4 in file-identification mode, the file type in the machine's byte order).
// For each chunk the client writes its buffer size as "%u\n"; the child
// answers with a 32-byte header of three decimal numbers (property id,
// is-property-name flag, byte count), each followed by one separator, and then
// byte count bytes of UTF-16LE text; a byte count of 0 ends the document.
// "-1\n" starts the document again and "0\n" asks the child to quit.
//
// The object owns its child and the two channels; one thread per object. The
// constructor starts the child and reads the start block. A child that
// fails, lies or hangs costs only its document: one that ended with a code
// other than 0 (or was killed by a signal, or had to be killed) throws
// EQXTextExtractionException with the exit code as system error code, and so
// do a reply header that cannot be read or whose byte count exceeds the
// caller's buffer, a child that ends or closes its channels within an
// exchange, and a child from which nothing comes for the reply wait (it is
// killed; system error code ETIMEDOUT). A child that ended within an exchange
// after the host took its exit code throws with EXIT_CODE_LOST. Failures of
// our own side throw EQXTokenizerException. The destructor closes the child
// and swallows what closing throws.
class CQXOutsideInTokenSource : public CQXTokenSource {
 public:
  enum Mode : int { TEXT_MODE = 0, PROPERTY_MODE = 1, FILE_ID_MODE = 2 };

  // How long the child may stay silent while a reply is awaited.
  static constexpr std::chrono::milliseconds REPLY_WAIT{120000};
  // How long closing waits for the child before it kills it.
  static constexpr std::chrono::milliseconds EXIT_WAIT{50000};
  // The system error code for a child whose exit code the host took.
  static constexpr int EXIT_CODE_LOST = ECHILD;

  CQXOutsideInTokenSource(const BRSearchUtil::String& path, int mode,
                          std::chrono::milliseconds replyWait = REPLY_WAIT);
  CQXOutsideInTokenSource(const CQXOutsideInTokenSource& other);
  CQXOutsideInTokenSource& operator=(const CQXOutsideInTokenSource&) = delete;
  ~CQXOutsideInTokenSource() override;

  // Sends "-1\n" and reads nothing.
  void reset() override;
  unsigned read(void* buffer, unsigned size) override;
  bool canParseHTML() override { return true; }

  // One request and its answer; the byte count, 0 at the end. Embedded NUL
  // units come back as blanks.
  unsigned readText(void* buffer, unsigned size, int& propertyId, bool& isPropertyName);
  // Ends the child: with sendQuit the quit request goes out at once; then
  // waits for the child's end (killing it after 50 seconds) and closes the
  // channels. Throws EQXTextExtractionException as described above; without
  // a child it only makes sure the channels are closed.
  void closeProcess(bool sendQuit);

  // The 4 bytes that the child sent first in file-identification mode.
  int32_t getFileType() const { return fileType; }

 private:
  void startChild();
  int endChild(bool sendQuit);
  void readExactly(void* buffer, unsigned count);
  [[noreturn]] void failEndedChild();
  [[noreturn]] void failSilentChild();
  [[noreturn]] void failWrite(const char* context, int error);

  BRSearchUtil::String path;
  int32_t fileType = 0;
  int mode;
  std::chrono::milliseconds replyWait;
  std::unique_ptr<CQXChildProcess> process;
};
