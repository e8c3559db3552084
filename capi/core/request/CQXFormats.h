#pragma once

#include <vector>

#include "searchutil/base/String.h"

// One clause of a query command that the caller's output options make. Each
// format writes its clause with the leading blank it needs, or nothing while
// it is not set. Values are checked by whoever fills a format. One thread.
class IQXFormat {
 public:
  virtual ~IQXFormat() = default;
  virtual BRSearchUtil::String toString() const = 0;
};

// Sorts the results by the text of a field in a locale's order:
// ` LEXRANK field:"locale" n ` and ` ASCENDING` when ascending.
class CQXLexSortFormat : public IQXFormat {
 public:
  BRSearchUtil::String toString() const override;
  void set(const BRSearchUtil::String& sortField, const BRSearchUtil::String& sortLocale,
           int tokens, bool isAscending);

 private:
  BRSearchUtil::String field;
  BRSearchUtil::String locale;
  int numTokens = 0;
  bool ascending = false;
};

// The fields printed for each result: ` FIELDS a,b` and ` TERMS n` when the
// number of terms per field is limited.
class CQXFieldsFormat : public IQXFormat {
 public:
  BRSearchUtil::String toString() const override;
  void addField(const BRSearchUtil::String& field) { fields.push_back(field); }
  void setTermsCount(unsigned count) { termsCount = count; }

 private:
  std::vector<BRSearchUtil::String> fields;
  unsigned termsCount = 0;
};

// The range of results printed: ` results[lower-upper]`, either end may be
// left open. NOT_SET, exactly, leaves an end open.
class CQXResultsRangeFormat : public IQXFormat {
 public:
  static constexpr int NOT_SET = -1;

  BRSearchUtil::String toString() const override;
  void setLower(int value) { lower = value; }
  void setUpper(int value) { upper = value; }
  int getUpper() const { return upper; }

 private:
  int upper = NOT_SET;
  int lower = NOT_SET;
};

// Asks for keyword-in-context excerpts of contextWindowSize tokens.
class CQXKWICFormat : public IQXFormat {
 public:
  static constexpr unsigned DEFAULT_WINDOW = 15;

  BRSearchUtil::String toString() const override;
  void setContextWindowSize(unsigned size) { contextWindowSize = size; }

 private:
  unsigned contextWindowSize = DEFAULT_WINDOW;
};
