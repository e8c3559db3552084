#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/doc2text/DocumentReader.h"
#include "platform/doc2text/FileType.h"
#include "platform/doc2text/markup/MarkupRules.h"
#include "platform/doc2text/markup/XmlStream.h"
#include "platform/doc2text/markup/ZipPackage.h"

namespace doc2text {

// The text of a zipped XML document (word-processing documents, slides and
// the OpenDocument formats): its parts one after another, body first, then
// notes, headers and footers. Properties come from the package's metadata
// part. Throws Failure: kDamaged for a missing body or malformed XML,
// kEncrypted for a package whose parts are encrypted.
class PackageReader : public DocumentReader {
 public:
  struct Part {
    std::string member;
    const MarkupRules* rules;
  };

  PackageReader(std::shared_ptr<const ZipPackage> package, std::vector<Part> parts,
                std::string metadataMember);

  bool next(std::string& out) override;
  Properties properties() override;

 private:
  bool openNextPart();
  void take(std::string& out);

  std::shared_ptr<const ZipPackage> package_;
  std::vector<Part> parts_;
  size_t nextPart_ = 0;
  std::string metadataMember_;
  const MarkupRules* rules_ = nullptr;
  std::unique_ptr<ZipMember> member_;
  std::unique_ptr<XmlStream> xml_;
  int skipDepth_ = 0;
  int textDepth_ = 0;
  int scopeDepth_ = 0;
};

// The kind of a zip file, by its members: docx, xlsx, pptx, odt, ods, odp or
// unknown. Throws Failure(kDamaged) when its directory cannot be read.
FileType packageType(const std::string& path);

// The reader of a zipped document of the given type (docx, pptx, odt, ods,
// odp); spreadsheets in Office Open XML have their own reader.
std::unique_ptr<DocumentReader> openPackage(const std::string& path, FileType type);

// Members whose names are prefix + number + suffix, in the order of the number.
std::vector<std::string> numberedMembers(const ZipPackage& package, const std::string& prefix,
                                         const std::string& suffix);

// The properties held in a metadata part (Dublin Core and OpenDocument names).
Properties readMetadata(const ZipPackage& package, const std::string& member);

}  // namespace doc2text
