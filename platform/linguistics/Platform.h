#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lingkit {

class FileAccessor;

// One language of the kit's table.
struct LanguageRow {
  std::string name;          // as callers pass it and detection reports it
  std::string detectorCode;  // the language detector's code, "-" for none
  std::string stemmer;       // stemming algorithm, "" for none
  std::string locale;        // locale of word breaking and lower-casing
};

// The kit's process-wide, read-only state: the language table read from the
// resource directory ("languages.tsv"). Made once over an accessor, then shared
// by any number of threads. Fails with KitError: the resource's own failures,
// resourceWrongSyntax for a malformed line, resourceMismatch for a stemmer
// that this build does not have, resourceMangled for a table without the
// <default_language> row.
class Platform {
 public:
  explicit Platform(const FileAccessor& accessor);

  const FileAccessor& accessor() const noexcept { return accessor_; }

  // The row of a language name (exact, case-sensitive), or null.
  const LanguageRow* find(std::string_view name) const noexcept;
  // The row of a language detector code, or null.
  const LanguageRow* findByDetectorCode(std::string_view code) const noexcept;
  // The row that stands for text in a language the table lacks.
  const LanguageRow& defaultLanguage() const noexcept { return *defaultRow_; }
  const std::vector<LanguageRow>& languages() const noexcept { return rows_; }

 private:
  const FileAccessor& accessor_;
  std::vector<LanguageRow> rows_;
  const LanguageRow* defaultRow_ = nullptr;
};

}  // namespace lingkit
