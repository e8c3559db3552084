#pragma once

#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <vector>

#include "capi/util/CQXBasicTokenizer.h"
#include "capi/util/CQXTokenSource.h"
#include "capi/util/CQXTokenizerConfig.h"
#include "searchutil/base/String.h"

// The front of tokenization: picks the word tokenizer for the configured
// language, walks the tokens of a source and writes them as token-stream text
// (see TokenStreamText.h) with lower-cased forms, variants, stems, joiners and
// punctuation marks.
//
// Languages of the linguistic kit, and text whose language is unknown (code
// "zz"), go to the kit, which detects whatever the configuration leaves open
// and writes it back; when it finds a language for ICU, ICU reads the source
// again from its start. Every other language, the default code "--" among
// them, goes straight to ICU.
//
// The tokenizer points to the configuration and the source without owning
// them; both must outlive it. It owns its word tokenizer. One thread per
// object. Construction blocks while every kit session of its kind (indexing
// or querying) is in use. It throws EQXTokenizerException (or a subclass)
// when detection fails, or when ICU is left without a language, encoding or
// format, or with HTML that the source cannot deliver as text; every call
// passes on the exceptions of the word tokenizer and the source.
class CQXTokenizer {
 public:
  static constexpr unsigned DEFAULT_TOKEN_LIMIT = 1000;

  // indexing is true for document text and false for query text.
  CQXTokenizer(CQXTokenizerConfig& config, CQXTokenSource& source, bool indexing);
  // With a word tokenizer of the caller's choice, built over the same
  // configuration and source.
  CQXTokenizer(CQXTokenizerConfig& config, CQXTokenSource& source, bool indexing,
               std::unique_ptr<CQXBasicTokenizer> wordTokenizer);
  ~CQXTokenizer();
  CQXTokenizer(const CQXTokenizer&) = delete;
  CQXTokenizer& operator=(const CQXTokenizer&) = delete;

  // Starts again at the first token of the source, with the default limit.
  void reset();

  // The next token in UTF-8, whether white space came before it, and whether
  // it is a punctuation token; false at the end.
  bool nextToken(BRSearchUtil::String& token, bool& spaceBefore, bool& isPunctuation);
  // The next variant of the token last returned, in UTF-8.
  bool nextVariant(BRSearchUtil::String& variant);

  // Replaces chunk with the token-stream text of the next tokens, at most the
  // token limit plus one; false, with chunk untouched, when none were left.
  bool nextTokenText(BRSearchUtil::String& chunk);
  // Replaces text with the whole source written as one phrase group.
  bool getPhraseTokenText(BRSearchUtil::String& text);
  // Appends the plain token-stream text of the remaining tokens, trimmed.
  void getTokenText(BRSearchUtil::String& text);
  // Replaces stems with the stem forms of one word; answers their number.
  unsigned getStems(const BRSearchUtil::String& word, BRSearchUtil::String& stems);

  void setTokenLimit(unsigned limit) { tokenLimit = limit; }
  unsigned getTokenLimit() const { return tokenLimit; }
  void setAddVariants(bool add) { addVariants = add; }
  bool getAddVariants() const { return addVariants; }
  void setLowerCase(bool lower) { lowerCase = lower; }
  bool getLowerCase() const { return lowerCase; }

 private:
  void chooseWordTokenizer();
  void useIcuTokenizer();
  bool asciiLowerCaseIsExact() const;
  void lower(const icu::UnicodeString& token, std::u16string& lowered) const;
  void collectVariants(const icu::UnicodeString& token, const std::u16string& lowered);
  bool joinsPrevious(bool spaceBefore);
  void writeToken(const icu::UnicodeString& token, bool spaceBefore, std::u16string& out);
  void writeSurface(const icu::UnicodeString& token, std::u16string& out) const;
  void finish(std::u16string& text, BRSearchUtil::String& out, bool append);

  CQXTokenizerConfig* config;
  CQXTokenSource* source;
  std::unique_ptr<CQXBasicTokenizer> basicTokenizer;
  bool indexing;
  bool addVariants = true;
  bool lowerCase = true;
  unsigned tokenLimit = DEFAULT_TOKEN_LIMIT;
  bool firstToken = true;

  // Scratch space kept across calls, so that tokens cost no allocation.
  bool asciiLowerExact = true;
  icu::UnicodeString token;
  icu::UnicodeString variant;
  std::u16string lowered;
  std::vector<icu::UnicodeString> keptVariants;
  std::u16string text;
};
