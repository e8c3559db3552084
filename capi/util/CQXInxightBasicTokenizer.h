#pragma once

#include <memory>

#include "capi/util/CQXBasicTokenizer.h"
#include "inxight-wrapper/src/inxight_session.h"

// The word tokenizer of the languages that the linguistic kit handles, and of
// text whose language is still unknown. It drives one wrapper session: the
// source is attached to it, the kit detects whatever of language, encoding and
// format the configuration leaves open, and what it found is written back into
// the configuration. Tokens come out split at punctuation; variants that
// would need splitting are skipped.
//
// Wrapper status codes become client exceptions: 20 EQXLanguageIdentification-
// Exception, 21 and 13 EQXTextExtractionException, 22 EQXNonFatalTokenizer-
// Exception, any other EQXTokenizerException. Failures of the source cross the
// kit as codes and come out as the same kind of exception with the same text.
//
// Construction blocks while the wrapper's cache of its kind (index or query)
// has all its sessions in use; the session is held until destruction. One
// thread per object.
class CQXInxightBasicTokenizer : public CQXBasicTokenizer {
 public:
  CQXInxightBasicTokenizer(CQXTokenizerConfig& config, CQXTokenSource& source, bool indexing);
  ~CQXInxightBasicTokenizer() override;

  // Attaches the source again (the caller resets it first): the tokens start
  // over from the first one.
  void reset() override;
  bool nextToken(icu::UnicodeString& token, bool& spaceBefore) override;
  bool nextVariant(icu::UnicodeString& variant) override;
  unsigned getStems(const BRSearchUtil::String& word, BRSearchUtil::String& stems) override;

  // The read callback given to the wrapper; context is the token source.
  static unsigned readCallback(void* context, char* buffer, unsigned size, inxight_status* status);

 private:
  struct SessionCloser {
    void operator()(inxight_session* session) const;
  };

  void attachSource();
  [[noreturn]] void throwTokenizerException();

  std::unique_ptr<inxight_session, SessionCloser> session;
  bool stemLanguageSet = false;
};
