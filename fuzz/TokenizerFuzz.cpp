// Bytes to tokenize, through ICU with the default language code "--", or
// through the linguistic kit, which detects whatever the configuration leaves
// open. Either tokens come out or the tokenizer's own exception does.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXBufferTokenSource.h"
#include "capi/util/CQXTokenizer.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Config = CQXTokenizerConfig;

// The configurations tried: the ICU road, then the kit with more and more
// left to detect.
struct Road {
  const char* languageCode;
  Config::Encoding encoding;
  Config::Format format;
};
constexpr Road kRoads[] = {
    {"--", Config::UTF_8, Config::PLAINTEXT},
    {"--", Config::UTF_8, Config::HTML},
    {"en", Config::UTF_8, Config::PLAINTEXT},
    {"zz", Config::UNKNOWN_ENCODING, Config::UNKNOWN_FORMAT},
    {"de", Config::UNKNOWN_ENCODING, Config::PLAINTEXT},
    {"zz", Config::UTF_8, Config::HTML},
};

void tokenize(const Road& road, bool indexing, bool phrase, const std::string& bytes) {
  Config config(Config::getLanguageFromCode(road.languageCode), road.encoding, road.format);
  CQXBufferTokenSource source(bytes.data(), static_cast<unsigned>(bytes.size()));
  CQXTokenizer tokenizer(config, source, indexing);
  tokenizer.setTokenLimit(64);
  BRSearchUtil::String chunk;
  if (phrase) {
    tokenizer.getPhraseTokenText(chunk);
    return;
  }
  // Every call yields at least one token, so the loop ends within the input.
  for (size_t round = 0; round <= bytes.size() && tokenizer.nextTokenText(chunk); ++round) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::initLinguisticKit();
  FuzzedDataProvider in(data, size);
  const Road& road = in.PickValueInArray(kRoads);
  const bool indexing = in.ConsumeBool();
  const bool phrase = in.ConsumeBool();
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  try {
    tokenize(road, indexing, phrase, bytes);
  } catch (const EQXTokenizerException& refusal) {
    fuzzsupport::requireReason(refusal);
  }
  return 0;
}
