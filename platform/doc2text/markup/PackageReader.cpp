/*
 * Recognises zipped office documents, chooses the members that hold their text and streams that
 * text. openPackage builds an ordered list of parts, each with its markup rules, and checks for
 * the main body before a docx or OpenDocument reader exists. PackageReader then walks the parts
 * one after another: next() moves the XML stream forward and take() turns each node into output,
 * using depth counters that start afresh with every part. Metadata is read from a member of its
 * own, apart from the text.
 */
#include "platform/doc2text/markup/PackageReader.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/doc2text/Failure.h"
#include "platform/doc2text/markup/SpreadsheetReader.h"

namespace doc2text {
namespace {

// A target and not a maximum: it is checked between nodes, so a long text node can take a piece
// beyond it.
constexpr size_t kPieceSize = 16384;

struct Signature {
  std::string_view bytes;
  FileType type;
};

// Members that tell the kind of an Office Open XML package.
constexpr std::array<Signature, 3> packageMembers{{
    {"word/document.xml", FileType::kDocx},
    {"xl/workbook.xml", FileType::kXlsx},
    {"ppt/presentation.xml", FileType::kPptx},
}};

// The mimetype member of an OpenDocument package (templates included).
constexpr std::array<Signature, 3> openDocumentTypes{{
    {"application/vnd.oasis.opendocument.text", FileType::kOdt},
    {"application/vnd.oasis.opendocument.spreadsheet", FileType::kOds},
    {"application/vnd.oasis.opendocument.presentation", FileType::kOdp},
}};

constexpr size_t kMetadataLimit = 1 << 20;

bool startsWith(std::string_view bytes, std::string_view prefix) {
  // substr stops at the end of a shorter string, so input shorter than the prefix compares
  // unequal.
  return bytes.substr(0, prefix.size()) == prefix;
}

bool contains(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Metadata element names for each property, the preferred name first.
struct MetadataName {
  PropertyId id;
  std::array<std::string_view, 2> names;
};
constexpr std::array<MetadataName, 6> metadataNames{{
    {PropertyId::kTitle, {"title", ""}},
    {PropertyId::kSubject, {"subject", ""}},
    {PropertyId::kAuthor, {"initial-creator", "creator"}},
    {PropertyId::kKeywords, {"keyword", "keywords"}},
    {PropertyId::kCreated, {"creation-date", "created"}},
    {PropertyId::kModified, {"date", "modified"}},
}};

void requireUnencrypted(const ZipPackage& package) {
  std::string manifest = package.readAll("META-INF/manifest.xml", kMetadataLimit);
  // The manifest is searched as raw text, not parsed, so the string counts wherever it occurs.
  if (manifest.find("encryption-data") != std::string::npos)
    throw Failure(ExitCode::kEncrypted, "the document is encrypted");
}

std::vector<PackageReader::Part> ooxmlParts(const ZipPackage& package,
                                            std::vector<std::string> members) {
  std::vector<PackageReader::Part> parts;
  for (std::string& member : members) {
    // Members the package lacks are passed over, so callers can list optional ones such as
    // footnotes.
    if (package.has(member)) parts.push_back({std::move(member), &wordprocessingRules()});
  }
  return parts;
}

std::vector<PackageReader::Part> docxParts(const ZipPackage& package) {
  if (!package.has("word/document.xml")) throw Failure(ExitCode::kDamaged, "no document body");
  // This is the order in which the text comes out: the body, the notes and comments, then all
  // headers and all footers.
  std::vector<std::string> members{"word/document.xml", "word/footnotes.xml", "word/endnotes.xml",
                                   "word/comments.xml"};
  for (const char* kind : {"word/header", "word/footer"}) {
    for (std::string& name : numberedMembers(package, kind, ".xml"))
      members.push_back(std::move(name));
  }
  return ooxmlParts(package, std::move(members));
}

std::vector<PackageReader::Part> pptxParts(const ZipPackage& package) {
  // All slides come first and all notes after them; the notes are not interleaved with their
  // slides.
  std::vector<std::string> members = numberedMembers(package, "ppt/slides/slide", ".xml");
  for (std::string& name : numberedMembers(package, "ppt/notesSlides/notesSlide", ".xml"))
    members.push_back(std::move(name));
  return ooxmlParts(package, std::move(members));
}

std::vector<PackageReader::Part> openDocumentParts(const ZipPackage& package) {
  // Checked before anything else, so that an encrypted document is reported as encrypted and not
  // as damaged.
  requireUnencrypted(package);
  if (!package.has("content.xml")) throw Failure(ExitCode::kDamaged, "no document body");
  std::vector<PackageReader::Part> parts{{"content.xml", &openDocumentBodyRules()}};
  if (package.has("styles.xml")) parts.push_back({"styles.xml", &openDocumentStylesRules()});
  return parts;
}

// The number between prefix and suffix, or -1 when the name has another shape.
long memberNumber(const std::string& name, const std::string& prefix, const std::string& suffix) {
  // The size test demands at least one character between the two: "word/header.xml" has 15,
  // exactly 11 + 4, and is refused.
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return -1;
  std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // Nine digits at most keep the value at or below 999999999, which fits even a 32-bit long, so
  // stol cannot overflow.
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stol(digits);
}

}  // namespace

std::vector<std::string> numberedMembers(const ZipPackage& package, const std::string& prefix,
                                         const std::string& suffix) {
  std::vector<std::pair<long, std::string>> numbered;
  for (const std::string& name : package.members()) {
    long number = memberNumber(name, prefix, suffix);
    if (number >= 0) numbered.emplace_back(number, name);
  }
  // Sorts by number and not by name, so that slide2.xml comes before slide10.xml; equal numbers
  // fall back to the name.
  std::sort(numbered.begin(), numbered.end());
  std::vector<std::string> names;
  names.reserve(numbered.size());
  for (auto& entry : numbered) names.push_back(std::move(entry.second));
  return names;
}

// Gathers the text of all elements by local name first and picks the properties afterwards, so the
// order of elements in the member does not matter. A member that is absent gives no properties.
Properties readMetadata(const ZipPackage& package, const std::string& member) {
  Properties properties;
  if (member.empty() || !package.has(member)) return properties;
  std::unique_ptr<ZipMember> source = package.open(member);
  XmlStream xml([&](char* buffer, size_t size) { return source->read(buffer, size); });
  // std::less<> lets find() below take a string_view without building a string.
  std::map<std::string, std::string, std::less<>> values;
  std::string element;
  while (xml.next()) {
    if (xml.node() == XmlStream::Node::kStart) {
      element = xml.name();
      std::string& value = values[element];
      // Two keyword elements holding "a" and "b" become "a, b".
      if (!value.empty()) value += ", ";  // repeated keyword elements
    } else if (xml.node() == XmlStream::Node::kText && !element.empty()) {
      values[element] += xml.text();
    } else if (xml.node() == XmlStream::Node::kEnd) {
      // Text after an end tag belongs to no element until the next start, which keeps the white
      // space between elements out of the values.
      element.clear();
    }
  }
  for (const MetadataName& entry : metadataNames) {
    for (std::string_view name : entry.names) {
      auto found = values.find(name);
      // Passes over the unused second slot and over names without a value, so that creator is used
      // when initial-creator is missing or empty.
      if (name.empty() || found == values.end() || found->second.empty()) continue;
      addProperty(properties, entry.id, found->second);
      break;
    }
  }
  return properties;
}

PackageReader::PackageReader(std::shared_ptr<const ZipPackage> package, std::vector<Part> parts,
                             std::string metadataMember)
    : package_(std::move(package)),
      parts_(std::move(parts)),
      metadataMember_(std::move(metadataMember)) {}

Properties PackageReader::properties() { return readMetadata(*package_, metadataMember_); }

bool PackageReader::openNextPart() {
  // The stream goes before the member, because its read callback holds a plain pointer to that
  // member. The new pair is made in the opposite order for the same reason.
  xml_.reset();
  member_.reset();
  if (nextPart_ == parts_.size()) return false;
  const Part& part = parts_[nextPart_++];
  rules_ = part.rules;
  member_ = package_->open(part.member);
  xml_ = std::make_unique<XmlStream>(
      [member = member_.get()](char* buffer, size_t size) { return member->read(buffer, size); });
  // A part whose XML broke off inside an element may leave counts above zero, and they must not
  // affect the next part.
  skipDepth_ = textDepth_ = scopeDepth_ = 0;
  return true;
}

// Goes on across parts until the piece is large enough, so a part without text does not end the
// document; false means that no part is left and nothing was added.
bool PackageReader::next(std::string& out) {
  size_t start = out.size();
  while (out.size() - start < kPieceSize) {
    if (!xml_ && !openNextPart()) break;
    if (!xml_->next()) {
      xml_.reset();
      // Keeps the last line of one part from running into the first line of the next.
      if (out.size() > start) out += '\n';
      continue;
    }
    take(out);
  }
  return out.size() > start;
}

// Applies the part's rules to the current node.
void PackageReader::take(std::string& out) {
  const MarkupRules& rules = *rules_;
  std::string_view name = xml_->name();
  switch (xml_->node()) {
    case XmlStream::Node::kStart:
      // Within a skipped subtree every start counts up and every end counts down: Fallback, p and
      // t take the depth to 3, and it is back at 0 only after the end of Fallback.
      if (skipDepth_ > 0 || contains(rules.skippedElements, name)) {
        ++skipDepth_;
        break;
      }
      if (name == rules.scope) ++scopeDepth_;
      if (contains(rules.textElements, name)) ++textDepth_;
      break;
    case XmlStream::Node::kEnd:
      // Skipped elements return before the other counters, just as their starts did, so
      // scopeDepth_ and textDepth_ stay balanced.
      if (skipDepth_ > 0) {
        --skipDepth_;
        break;
      }
      if (name == rules.scope) --scopeDepth_;
      if (contains(rules.textElements, name)) --textDepth_;
      // Separators obey the scope but not textElements, since line and blank elements usually lie
      // outside the text elements.
      if (rules.scope.empty() || scopeDepth_ > 0) {
        if (contains(rules.lineElements, name)) out += '\n';
        if (contains(rules.blankElements, name)) out += ' ';
      }
      break;
    case XmlStream::Node::kText:
      // Text needs all three: no skipped ancestor, the scope open if there is one, and a text
      // element open if the rules name any.
      if (skipDepth_ == 0 && (rules.scope.empty() || scopeDepth_ > 0) &&
          (rules.textElements.empty() || textDepth_ > 0))
        out += xml_->text();
      break;
    case XmlStream::Node::kOther:
      break;
  }
}

FileType packageType(const std::string& path) {
  ZipPackage package(path);
  // The members are tried first; the mimetype member is read only when none of them is present.
  for (const Signature& signature : packageMembers) {
    if (package.has(std::string(signature.bytes))) return signature.type;
  }
  std::string mimetype = package.readAll("mimetype", 256);
  for (const Signature& signature : openDocumentTypes) {
    // Comparing only the start makes "application/vnd.oasis.opendocument.text-template" come out
    // as kOdt.
    if (startsWith(mimetype, signature.bytes)) return signature.type;
  }
  return FileType::kUnknown;
}

std::unique_ptr<DocumentReader> openPackage(const std::string& path, FileType type) {
  // The package is shared with the reader, which opens further members long after this function
  // has returned.
  auto package = std::make_shared<const ZipPackage>(path);
  switch (type) {
    case FileType::kDocx:
      return std::make_unique<PackageReader>(package, docxParts(*package), "docProps/core.xml");
    case FileType::kPptx:
      return std::make_unique<PackageReader>(package, pptxParts(*package), "docProps/core.xml");
    case FileType::kXlsx:
      return std::make_unique<SpreadsheetReader>(package);
    // Takes the three OpenDocument types, spreadsheets included; their rows and cells are covered
    // by the body rules.
    default:
      return std::make_unique<PackageReader>(package, openDocumentParts(*package), "meta.xml");
  }
}

}  // namespace doc2text
