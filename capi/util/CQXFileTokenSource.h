#pragma once

#include <memory>

#include "capi/util/CQXTokenSource.h"
#include "capi/util/CQXTokenizerConfig.h"
#include "searchutil/base/String.h"

// The bytes of a document file for a tokenizer. For a text that the
// linguistic kit handles, doc2text first reports the file type: plain text,
// HTML and files of no recognised format are read directly from disk, and
// the format goes into the configuration. Every other file, and every file of
// a language that ICU tokenizes, is extracted by doc2text as UTF-16 plain
// text, and the configuration says so.
//
// The source points to the configuration without owning it and writes into
// it; it owns its one inner source. One thread per object. Construction
// passes on the failures of the inner sources and of doc2text.
class CQXFileTokenSource : public CQXTokenSource {
 public:
  // The file types of doc2text's identification that are read from disk.
  enum FileType : int { NOT_RECOGNISED = 0, PLAIN_TEXT = 1, HTML_FILE = 2 };

  CQXFileTokenSource(const char* path, CQXTokenizerConfig* config);
  CQXFileTokenSource(const CQXFileTokenSource& other);
  CQXFileTokenSource& operator=(const CQXFileTokenSource&) = delete;
  ~CQXFileTokenSource() override;

  void reset() override { inner->reset(); }
  unsigned read(void* buffer, unsigned size) override { return inner->read(buffer, size); }
  // Switches to doc2text, which delivers HTML as plain text; always true.
  bool canParseHTML() override;

  // Whether the bytes come from doc2text rather than straight from disk.
  bool readsThroughDoc2text() const { return throughDoc2text; }

 private:
  void openFile();
  int identifyFileType();
  void useDoc2text();

  BRSearchUtil::String path;
  CQXTokenizerConfig* config;
  std::unique_ptr<CQXTokenSource> inner;
  bool throughDoc2text = false;
};
