#pragma once

#include "searchutil/base/String.h"

// One term that the search-box parser read from the user's text: a word, a
// phrase of several words, or a word with wildcard stars, together with the
// stem forms of its first word and the modifiers to write around it.
//
// toString writes the term for a field as query text. A single word stands
// unquoted (field:word), a phrase in double quotes (field:"new york"). A
// single word that is a punctuation mark is quoted like a phrase, so that a
// typed parenthesis never becomes query syntax. An empty term writes "null"
// and the lone star "not null" (the field has any value).
//
// A plain value used by one thread; nothing here fails.
class CQXQueryTermOrPhrase {
 public:
  CQXQueryTermOrPhrase(bool spellCorrect, bool norm, bool related)
      : spellCorrect(spellCorrect), norm(norm), related(related) {}
  virtual ~CQXQueryTermOrPhrase() = default;

  // A second word makes the term a phrase, which has no stems. A punctuation
  // word is one that the tokenizer gave as a single punctuation mark.
  void addWord(const BRSearchUtil::String& word, bool punctuation = false);
  void addWildcard();
  // Stem forms, separated by blanks; kept only while the term is stemmable.
  void addStems(const BRSearchUtil::String& stemForms);
  void disableStems() { stemmable = false; }
  void setExact(bool exactMatch) { exact = exactMatch; }

  BRSearchUtil::String getFieldText(const BRSearchUtil::String& field) const;
  BRSearchUtil::String toString(const BRSearchUtil::String& field) const;

  const BRSearchUtil::String& getText() const { return text; }
  const BRSearchUtil::String& getStems() const { return stems; }
  bool hasWords() const { return hasWord; }
  bool isStemmable() const { return stemmable; }
  // Empty or the lone star: the modes that drop such terms ask this.
  bool isEmptyOrStar() const { return text.getLength() == 0 || text == "*"; }

 private:
  void appendSingleWord(BRSearchUtil::String& out, const BRSearchUtil::String& field) const;
  void appendPhrase(BRSearchUtil::String& out, const BRSearchUtil::String& field) const;

  BRSearchUtil::String text;
  BRSearchUtil::String stems;
  bool hasWord = false;
  bool isPhrase = false;
  bool stemmable = true;
  bool spellCorrect;
  bool norm;
  bool related;
  bool exact = false;
  bool punctuationWord = false;
};
