#pragma once

#include <string>
#include <vector>

namespace lingkit {

// One candidate reading of a document and how much it looks like real text:
// 2.0 or more for real text (prose, tables, source code, or text whose language
// the caller named), less for noise such as random bytes.
struct LanguageScore {
  std::string encoding;
  std::string language;
  std::string format;
  double score = 0.0;
};

// What detection learned about one document.
struct Property {
  // The detected reading first, then the further languages that the detector
  // found in the text, best first.
  std::vector<LanguageScore> languageScores;
};

// Filled by a LanguageIdentifier that it is registered with, when the first
// segment of a document is read with detection on. Owned by the caller; it
// must outlive its registration.
class DocumentProperties {
 public:
  const std::vector<Property>& properties() const noexcept { return properties_; }
  void clear() { properties_.clear(); }
  void add(Property property) { properties_.push_back(std::move(property)); }

 private:
  std::vector<Property> properties_;
};

}  // namespace lingkit
