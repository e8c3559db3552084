#pragma once

#include "capi/util/CQXTokenizerConfig.h"
#include "capi/util/IQXFileConverter.h"
#include "searchutil/base/String.h"

// Converts one file into token-stream text in index mode, with language
// detection where the linguistic kit handles the language: plain text and
// HTML are read from disk, other formats through doc2text. At most
// apiGlobals' maximum external field bytes are taken (the last chunk may go
// beyond). When language identification ran and scored the text below 2.0,
// the text counts as possibly garbage and is refused once more than
// MAX_BYTES_OF_POSSIBLY_GARBAGE_TOKENS bytes were streamed; a language that
// ICU tokenizes is never judged so, since no identification runs for it.
//
// Each call sets up its own source and tokenizer (and child process where
// needed) and releases them before it returns. One thread per converter.
// Failures of the tokenizer, the sources and doc2text pass on unchanged;
// write also throws EQXLanguageIdentificationException for garbage and
// EQXIOException when the stream fails.
class CQXFileConverter : public IQXFileConverter {
 public:
  static constexpr unsigned MAX_BYTES_OF_POSSIBLY_GARBAGE_TOKENS = 4000;
  static constexpr float GARBAGE_SCORE_LIMIT = 2.0f;

  // maxSummaryTokens of 0 or less keeps no summary; language 0 has the
  // linguistic kit detect it.
  CQXFileConverter(const BRSearchUtil::String& path, int maxSummaryTokens,
                   CQXTokenizerConfig::Language language);

  // Streams the token text and a line feed, then flushes.
  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override;
  void getTokenText(BRSearchUtil::String& text) override;
  // Until write or getTokenText has run, each call tokenizes the first chunk
  // anew.
  BRSearchUtil::String getSummary(bool raw) override;

 private:
  struct Conversion;

  void traceGarbage(const CQXTokenizerConfig& config) const;
  [[noreturn]] void refuseGarbage(const CQXTokenizerConfig& config) const;
  void keepSummary(const BRSearchUtil::String& chunk);

  BRSearchUtil::String path;
  int maxSummaryTokens;
  BRSearchUtil::String summary;
  bool summaryComputed = false;
  CQXTokenizerConfig::Language language;
};
