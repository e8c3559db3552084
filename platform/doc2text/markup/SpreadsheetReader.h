#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/doc2text/DocumentReader.h"
#include "platform/doc2text/markup/XmlStream.h"
#include "platform/doc2text/markup/ZipPackage.h"

namespace doc2text {

// The text of an Office Open XML workbook: its sheets in order, a row a line,
// cells apart by tabs, with shared strings looked up (their phonetic guides
// left out). Throws Failure(kDamaged) for malformed parts.
class SpreadsheetReader : public DocumentReader {
 public:
  explicit SpreadsheetReader(std::shared_ptr<const ZipPackage> package);

  bool next(std::string& out) override;
  Properties properties() override;

 private:
  void loadSharedStrings();
  bool openNextSheet();
  void take(std::string& out);

  std::shared_ptr<const ZipPackage> package_;
  std::vector<std::string> sharedStrings_;
  std::vector<std::string> sheets_;
  size_t nextSheet_ = 0;
  std::unique_ptr<ZipMember> member_;
  std::unique_ptr<XmlStream> xml_;
  std::string cellType_;
  std::string value_;
  bool inValue_ = false;
  int phoneticDepth_ = 0;
};

}  // namespace doc2text
