#include "platform/doc2text/markup/SpreadsheetReader.h"

#include <charconv>

#include "platform/doc2text/markup/PackageReader.h"

namespace doc2text {
namespace {

constexpr size_t kPieceSize = 16384;
constexpr const char* kSharedStrings = "xl/sharedStrings.xml";

XmlStream::Source sourceOf(ZipMember& member) {
  return [&member](char* buffer, size_t size) { return member.read(buffer, size); };
}

}  // namespace

SpreadsheetReader::SpreadsheetReader(std::shared_ptr<const ZipPackage> package)
    : package_(std::move(package)),
      sheets_(numberedMembers(*package_, "xl/worksheets/sheet", ".xml")) {
  loadSharedStrings();
}

Properties SpreadsheetReader::properties() { return readMetadata(*package_, "docProps/core.xml"); }

void SpreadsheetReader::loadSharedStrings() {
  if (!package_->has(kSharedStrings)) return;
  std::unique_ptr<ZipMember> member = package_->open(kSharedStrings);
  XmlStream xml(sourceOf(*member));
  int phonetic = 0;
  while (xml.next()) {
    if (xml.node() == XmlStream::Node::kStart) {
      if (xml.name() == "si") sharedStrings_.emplace_back();
      if (xml.name() == "rPh") ++phonetic;
    } else if (xml.node() == XmlStream::Node::kEnd) {
      if (xml.name() == "rPh") --phonetic;
    } else if (xml.node() == XmlStream::Node::kText && phonetic == 0 && !sharedStrings_.empty()) {
      sharedStrings_.back() += xml.text();
    }
  }
}

bool SpreadsheetReader::openNextSheet() {
  xml_.reset();
  member_.reset();
  if (nextSheet_ == sheets_.size()) return false;
  member_ = package_->open(sheets_[nextSheet_++]);
  xml_ = std::make_unique<XmlStream>(sourceOf(*member_));
  return true;
}

bool SpreadsheetReader::next(std::string& out) {
  size_t start = out.size();
  while (out.size() - start < kPieceSize) {
    if (!xml_ && !openNextSheet()) break;
    if (!xml_->next()) {
      xml_.reset();
      out += '\n';
      continue;
    }
    take(out);
  }
  return out.size() > start;
}

void SpreadsheetReader::take(std::string& out) {
  std::string_view name = xml_->name();
  switch (xml_->node()) {
    case XmlStream::Node::kStart:
      if (name == "c") {
        cellType_ = xml_->attribute("t");
        value_.clear();
      }
      if (name == "v" || name == "t") inValue_ = true;
      if (name == "rPh") ++phoneticDepth_;
      break;
    case XmlStream::Node::kEnd:
      if (name == "v" || name == "t") inValue_ = false;
      if (name == "rPh") --phoneticDepth_;
      if (name == "row") out += '\n';
      if (name != "c") break;
      if (cellType_ == "s") {
        size_t index = 0;
        auto parsed = std::from_chars(value_.data(), value_.data() + value_.size(), index);
        value_ = parsed.ec == std::errc() && index < sharedStrings_.size() ? sharedStrings_[index]
                                                                           : std::string();
      }
      if (!value_.empty()) out += value_ + '\t';
      break;
    case XmlStream::Node::kText:
      if (inValue_ && phoneticDepth_ == 0) value_ += xml_->text();
      break;
    case XmlStream::Node::kOther:
      break;
  }
}

}  // namespace doc2text
