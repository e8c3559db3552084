// What the text-extraction child sends back, fed through a real child that
// plays the input as its whole output: start block, headers and text. Each
// read gives at most the bytes asked for, or the token source's exception;
// closing never hangs and never leaves the child behind.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXOutsideInTokenSource.h"
#include "fuzz/FuzzSupport.h"

namespace {

using fuzzsupport::require;

// A folder with the stand-in child and the file it plays; made once.
struct Stage {
  Stage() {
    char pattern[] = "/tmp/doc2text-fuzz-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) fuzzsupport::fail("a stage folder", "mkdtemp");
    folder = pattern;
    program = folder + "/doc2text.sh";
    reply = folder + "/reply";
    // The document path comes last; the child answers with the recorded
    // reply whatever it is asked.
    write(program, "#!/bin/sh\nfor last; do :; done\nexec cat \"$last\"\n");
    ::chmod(program.c_str(), 0755);
    apiGlobals.setDoc2textCommand(program.c_str());
  }
  static void write(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wbe");
    if (file == nullptr) fuzzsupport::fail("a stage file", path);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  std::string folder;
  std::string program;
  std::string reply;
};

void play(int mode, const std::vector<unsigned>& sizes, const std::string& path) {
  CQXOutsideInTokenSource source(path.c_str(), mode);
  if (mode == CQXOutsideInTokenSource::FILE_ID_MODE) {
    source.closeProcess(true);
    return;
  }
  std::vector<char> buffer;
  for (unsigned size : sizes) {
    buffer.assign(size + 1, '\x5a');
    int propertyId = 0;
    bool isPropertyName = false;
    const unsigned got = source.readText(buffer.data(), size, propertyId, isPropertyName);
    require(got <= size, "a read gives at most the bytes asked for");
    require(buffer[size] == '\x5a', "a read writes nothing past its buffer");
    if (got == 0) break;
  }
  source.closeProcess(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Stage stage;
  FuzzedDataProvider in(data, size);
  const int mode = in.ConsumeIntegralInRange(0, 2);
  std::vector<unsigned> sizes(in.ConsumeIntegralInRange(1, 6));
  for (unsigned& s : sizes) s = in.ConsumeIntegralInRange(0u, 256u);
  Stage::write(stage.reply, in.ConsumeRemainingBytesAsString());
  try {
    play(mode, sizes, stage.reply);
  } catch (const EQXTokenizerException& refusal) {
    fuzzsupport::requireReason(refusal);
  }
  return 0;
}
