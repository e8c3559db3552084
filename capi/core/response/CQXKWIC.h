#pragma once

#include <vector>

#include "searchutil/base/String.h"

// Writes token-stream text as readable text and wraps every run that holds
// one of the terms in the two tags. Outside a group each word is its own
// run; a group "\{ ... \}" is one run, written from its first-level words
// and matched by any of its words. "\~" joins the next word to the previous
// one, "\?" marks the next token as punctuation, which does not break a
// phrase. containsPhrase, when given, is set (never cleared) once two
// matched runs follow each other. The output is appended to out.
//
// The text is in the form that appendEscapedText gives, as excerpts and
// field texts are kept; the terms are plain, as the reply gives its tokens,
// and match a word that reads the same once escaped. The words are written
// as they stand.
void highlightTokenText(const BRSearchUtil::String& text,
                        const std::vector<BRSearchUtil::String>& terms,
                        const BRSearchUtil::String& startTag, const BRSearchUtil::String& endTag,
                        BRSearchUtil::String& out, bool* containsPhrase = nullptr);

// Appends text with '"', '&' and '<' written as entities, as excerpts and
// field texts are kept for highlighting; every other byte is copied.
void appendEscapedText(BRSearchUtil::String& out, const char* text, unsigned length);

// One keyword-in-context excerpt of a returned document: the field it comes
// from, its token-stream text and the query tokens that matched in it. The
// highlighting operations use the excerpt's own tokens and tags (empty until
// set). A KWIC belongs to its KWIC set and to one thread at a time.
class IQXKWIC {
 public:
  virtual ~IQXKWIC() = default;
  virtual void setHighlightTags(const BRSearchUtil::String& startTag,
                                const BRSearchUtil::String& endTag) = 0;
  virtual std::vector<BRSearchUtil::String> getTokens() const = 0;
  // The highlighted context; sets containsPhrase when a phrase matched, and
  // leaves it alone otherwise.
  virtual BRSearchUtil::String getContextWindow(bool& containsPhrase) const = 0;
  virtual BRSearchUtil::String getContext() const = 0;
  virtual BRSearchUtil::String highlightText(const BRSearchUtil::String& text,
                                             bool& containsPhrase) const = 0;
  virtual BRSearchUtil::String highlightText(const BRSearchUtil::String& text) const = 0;
  virtual BRSearchUtil::String getField() const = 0;
};

class CQXKWIC : public IQXKWIC {
 public:
  void setHighlightTags(const BRSearchUtil::String& startTag,
                        const BRSearchUtil::String& endTag) override;
  std::vector<BRSearchUtil::String> getTokens() const override { return tokens; }
  BRSearchUtil::String getContextWindow(bool& containsPhrase) const override;
  BRSearchUtil::String getContext() const override;
  BRSearchUtil::String highlightText(const BRSearchUtil::String& text,
                                     bool& containsPhrase) const override;
  BRSearchUtil::String highlightText(const BRSearchUtil::String& text) const override;
  BRSearchUtil::String getField() const override { return field; }

  // Filled by the reply parser.
  void setField(const BRSearchUtil::String& name) { field = name; }
  // Appends the text escaped as appendEscapedText does.
  void appendContext(const BRSearchUtil::String& text);
  void addToken(const BRSearchUtil::String& token) { tokens.push_back(token); }
  // The tokens without a copy.
  const std::vector<BRSearchUtil::String>& tokenList() const { return tokens; }

 private:
  BRSearchUtil::String field;
  BRSearchUtil::String context;
  std::vector<BRSearchUtil::String> tokens;
  BRSearchUtil::String startTag;
  BRSearchUtil::String endTag;
};
