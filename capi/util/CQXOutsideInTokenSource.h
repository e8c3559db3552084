#pragma once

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
// constructor starts the child and reads the start block. Failures throw
// EQXTokenizerException; a child that ended with a code other than 0 (or was
// killed by a signal, or had to be killed) throws EQXTextExtractionException,
// with the exit code as system error code. The destructor closes the child
// and swallows what closing throws.
class CQXOutsideInTokenSource : public CQXTokenSource {
 public:
  enum Mode : int { TEXT_MODE = 0, PROPERTY_MODE = 1, FILE_ID_MODE = 2 };

  CQXOutsideInTokenSource(const BRSearchUtil::String& path, int mode);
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

  // How long closing waits for the child before it kills it.
  static constexpr std::chrono::milliseconds EXIT_WAIT{50000};

 private:
  void startChild();
  void readExactly(void* buffer, unsigned count);
  [[noreturn]] void failWrite(const char* context, int error);

  BRSearchUtil::String path;
  int32_t fileType = 0;
  int mode;
  std::unique_ptr<CQXChildProcess> process;
};
