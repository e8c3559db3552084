#pragma once

#include <cstdint>

#include "capi/core/IQXFieldInstance.h"
#include "capi/util/CQXTokenizerConfig.h"

// A field whose text comes from a file on disk, converted to token-stream
// text while the field is written. It can also hand a summary of the file's
// first tokens to a second field (the summary destination), written right
// after it. getValue answers an empty String; getFilePath the file.
//
// The file converter does the reading; its failures pass on. When it throws
// EQXIOException, write closes the element first. Before the field was
// written, a summary is computed from the file on each call.
class CQXExternalFieldInstance : public IQXFieldInstance {
 public:
  using Language = CQXTokenizerConfig::Language;

  CQXExternalFieldInstance(const BRSearchUtil::String& name, const BRSearchUtil::String& filePath,
                           Language language)
      : IQXFieldInstance(name, filePath), language(language) {}

  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override;
  BRSearchUtil::String getValue() const override { return {}; }

  const BRSearchUtil::String& getFilePath() const { return value; }
  Language getLanguage() const { return language; }
  // The document checks the destination's name before it calls this.
  void setSummary(const BRSearchUtil::String& fieldName, int32_t maxLen);
  const BRSearchUtil::String& getSummaryFieldName() const { return summaryFieldName; }
  // Empty for a length of 0; the summary kept by write once it ran.
  BRSearchUtil::String getSummaryText();

 private:
  void writeFileText(BRSearchUtil::StreamInterface& stream);
  void writeSummaryField(BRSearchUtil::StreamInterface& stream) const;

  BRSearchUtil::String summaryFieldName;
  int32_t summaryMaxLen = 0;
  BRSearchUtil::String summaryText;
  bool written = false;
  Language language;
};
