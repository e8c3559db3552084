#pragma once

#include <unicode/unistr.h>

#include "capi/util/CQXTokenSource.h"
#include "capi/util/CQXTokenizerConfig.h"
#include "capi/util/PunctuationSplitter.h"
#include "searchutil/base/String.h"

// A word tokenizer: turns the bytes of a source into word and punctuation
// tokens, with variant forms and stems where it knows them. Tokens never hold
// punctuation next to other characters. The tokenizer front chooses and owns
// it; it points to the configuration and the source without owning them, and
// is used by one thread. Failures are EQXTokenizerException or a subclass.
class CQXBasicTokenizer {
 public:
  virtual ~CQXBasicTokenizer() = default;
  CQXBasicTokenizer(const CQXBasicTokenizer&) = delete;
  CQXBasicTokenizer& operator=(const CQXBasicTokenizer&) = delete;

  // Starts again at the first token; the caller resets the source first.
  virtual void reset() = 0;
  // The next token and whether white space came before it; false at the end.
  // The token may refer into the tokenizer's own buffer: it is valid until
  // the next call (changing it makes a copy).
  virtual bool nextToken(icu::UnicodeString& token, bool& spaceBefore) = 0;
  // The next further form of the token last returned.
  virtual bool nextVariant(icu::UnicodeString& variant) = 0;
  // The stems of a UTF-8 word, blank-separated, and their number.
  virtual unsigned getStems(const BRSearchUtil::String& word, BRSearchUtil::String& stems) = 0;

 protected:
  CQXBasicTokenizer(CQXTokenizerConfig& config, CQXTokenSource& source)
      : config(&config), source(&source) {}

  CQXTokenizerConfig* config;
  CQXTokenSource* source;
  PunctuationSplitter tokenSplitter;
  PunctuationSplitter variantSplitter;
};
