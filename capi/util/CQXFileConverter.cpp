#include "capi/util/CQXFileConverter.h"

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXFileTokenSource.h"
#include "capi/util/CQXTokenizer.h"
#include "capi/util/TokenStreamText.h"

using BRSearchUtil::StreamInterface;
using BRSearchUtil::String;
using Config = CQXTokenizerConfig;

// One run over the file: configuration, source and tokenizer, in the order
// they depend on one another.
struct CQXFileConverter::Conversion {
  Conversion(const String& path, Config::Language language)
      : source(path, &configured(config, language)),
        identified(config.usesInxight()),
        tokenizer(config, source, true) {}

  static Config& configured(Config& config, Config::Language language) {
    config.setLanguage(language);
    return config;
  }

  // The tokenizer's identification scored the text too low to trust it.
  bool possiblyGarbage() const { return identified && config.getGoodness() < GARBAGE_SCORE_LIMIT; }

  // Limits the first chunk to the summary's size; restored after it.
  void limitFirstChunk(int tokens) {
    previousLimit = tokenizer.getTokenLimit();
    if (tokens > 0) tokenizer.setTokenLimit(static_cast<unsigned>(tokens));
  }
  void endFirstChunk() { tokenizer.setTokenLimit(previousLimit); }

  Config config;
  CQXFileTokenSource source;
  bool identified;
  CQXTokenizer tokenizer;
  unsigned previousLimit = 0;
};

namespace {

unsigned byteLimit() {
  const int limit = apiGlobals.getMaxExternalFieldBytes();
  return limit > 0 ? static_cast<unsigned>(limit) : 0;
}

void checkStream(StreamInterface& stream, const char* context) {
  if (!stream.hasError()) return;
  int systemError = 0;
  const BRSearchUtil::ErrorCode code = stream.getError(&systemError);
  const String message = String(context) + BRSearchUtil::errorCodeName(code);
  qxTrace(APIGlobals::TRACE_FAILURE, [&]() -> const String& { return message; });
  throw EQXIOException(message, code, systemError);
}

}  // namespace

CQXFileConverter::CQXFileConverter(const String& path, int maxSummaryTokens,
                                   Config::Language language)
    : path(path), maxSummaryTokens(maxSummaryTokens), language(language) {}

void CQXFileConverter::keepSummary(const String& chunk) {
  summary = chunk;
  summaryComputed = true;
}

StreamInterface& CQXFileConverter::write(StreamInterface& stream) {
  summary = "";
  Conversion run(path, language);
  const bool garbage = run.possiblyGarbage();
  if (garbage) traceGarbage(run.config);
  run.limitFirstChunk(maxSummaryTokens);
  const unsigned limit = byteLimit();
  unsigned streamed = 0;
  bool first = true;
  String chunk;
  while (run.tokenizer.nextTokenText(chunk)) {
    if (streamed >= limit) break;
    if (first && maxSummaryTokens > 0) {
      keepSummary(chunk);
      run.endFirstChunk();
    }
    first = false;
    stream.write(chunk);
    streamed += chunk.getLength();
    qxTrace(APIGlobals::TRACE_DETAIL,
            [&] { return "Streamed " + String(chunk.getLength()) + " from " + path; });
    if (garbage && streamed > MAX_BYTES_OF_POSSIBLY_GARBAGE_TOKENS) refuseGarbage(run.config);
    checkStream(stream, "Unable to write stream: ");
  }
  stream.write("\n", 1);
  checkStream(stream, "Unable to write stream: ");
  stream.flush();
  checkStream(stream, "Unable to flush stream: ");
  return stream;
}

void CQXFileConverter::getTokenText(String& text) {
  summary = "";
  Conversion run(path, language);
  run.limitFirstChunk(maxSummaryTokens);
  const unsigned limit = byteLimit();
  bool first = true;
  String chunk;
  while (run.tokenizer.nextTokenText(chunk)) {
    if (text.getLength() >= limit) break;
    if (first && maxSummaryTokens > 0) {
      keepSummary(chunk);
      run.endFirstChunk();
    }
    first = false;
    text += chunk;
  }
  text += "\n";
}

String CQXFileConverter::getSummary(bool raw) {
  if (maxSummaryTokens <= 0) return String();
  if (!summaryComputed) {
    summary = "";
    Conversion run(path, language);
    run.limitFirstChunk(maxSummaryTokens);
    run.tokenizer.nextTokenText(summary);
  }
  if (raw) return summary;
  String plain;
  tokenTextToPlainText(summary, plain);
  return plain;
}

void CQXFileConverter::traceGarbage(const Config& config) const {
  qxTrace(APIGlobals::TRACE_DETAIL, [&] { return "Document content may be garbage for " + path; });
  qxTrace(APIGlobals::TRACE_DETAIL,
          [&] { return "Score: " + String(static_cast<double>(config.getGoodness()), "%G"); });
  qxTrace(APIGlobals::TRACE_DETAIL,
          [&] { return String("Language: ") + Config::getLanguageName(config.getLanguage()); });
  qxTrace(APIGlobals::TRACE_DETAIL,
          [&] { return String("Encoding: ") + Config::getEncodingName(config.getEncoding()); });
}

void CQXFileConverter::refuseGarbage(const Config& config) const {
  qxTrace(APIGlobals::TRACE_PROBLEM, [&] {
    return "Exceeded  MAX_BYTES_OF_POSSIBLY_GARBAGE_TOKENS for " + path +
           ".  Throwing LanguageIdentificationException.";
  });
  const String message = "Document will not be tokenized due to poor language id score of " +
                         String(static_cast<double>(config.getGoodness()), "%G") +
                         ".  The best match was " + Config::getLanguageName(config.getLanguage()) +
                         ", " + Config::getEncodingName(config.getEncoding()) + ", " +
                         Config::getFormatName(config.getFormat()) + ".";
  qxTrace(APIGlobals::TRACE_PROBLEM, [&]() -> const String& { return message; });
  throw EQXLanguageIdentificationException(message);
}
