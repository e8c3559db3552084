/*
 * Loads the language table once, in the constructor, and answers lookups by a linear search in
 * which the first match wins. Each data line is split, checked and copied into a row, and the
 * first bad one ends construction with an exception. Lookups return pointers into rows_, which no
 * method changes after construction.
 */
#include "platform/linguistics/Platform.h"

#include <libstemmer.h>

#include <algorithm>

#include "platform/linguistics/FileAccessor.h"
#include "platform/linguistics/KitError.h"

namespace lingkit {
namespace {

constexpr std::string_view tableName = "languages.tsv";
constexpr std::string_view defaultName = "<default_language>";

// Adjacent or trailing tabs give empty fields: "a", two tabs and "b" split into "a", "" and "b",
// which parseRow then rejects.
std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// The list holds canonical names only, so an alias such as "en" is refused even though
// sb_stemmer_new would accept it.
bool stemmerExists(std::string_view name) {
  for (const char** algorithm = sb_stemmer_list(); *algorithm != nullptr; ++algorithm)
    if (name == *algorithm) return true;
  return false;
}

LanguageRow parseRow(std::string_view line, size_t number) {
  std::vector<std::string_view> fields = splitFields(line);
  bool empty =
      std::any_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); });
  if (fields.size() != 4 || empty)
    throw KitError(KitErrorCode::resourceWrongSyntax, std::string(tableName) + " line " +
                                                          std::to_string(number) +
                                                          ": expected four tab-separated fields");
  LanguageRow row{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                  std::string(fields[3])};
  // The dash is cleared only after the check for empty fields, so a column left blank is an error
  // and not a language without a stemmer.
  if (row.stemmer == "-") row.stemmer.clear();
  if (!row.stemmer.empty() && !stemmerExists(row.stemmer))
    throw KitError(KitErrorCode::resourceMismatch, std::string(tableName) + " line " +
                                                       std::to_string(number) +
                                                       ": no stemmer named " + row.stemmer);
  return row;
}

}  // namespace

Platform::Platform(const FileAccessor& accessor) : accessor_(accessor) {
  std::string table = accessor.read(tableName);
  std::string_view rest = table;
  // The count includes skipped lines, so the number in an error matches the file.
  for (size_t number = 1; !rest.empty(); ++number) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // This must precede the empty test, or a blank line ending in CR LF would reach parseRow and
    // fail.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    rows_.push_back(parseRow(line, number));
  }
  // The lookup waits until the loop is done, because push_back may move the rows and leave an
  // earlier pointer dangling.
  defaultRow_ = find(defaultName);
  if (defaultRow_ == nullptr)
    throw KitError(KitErrorCode::resourceMangled,
                   std::string(tableName) + " lacks the row " + std::string(defaultName));
}

const LanguageRow* Platform::find(std::string_view name) const noexcept {
  auto row = std::find_if(rows_.begin(), rows_.end(),
                          [&](const LanguageRow& r) { return r.name == name; });
  return row == rows_.end() ? nullptr : &*row;
}

const LanguageRow* Platform::findByDetectorCode(std::string_view code) const noexcept {
  auto row = std::find_if(rows_.begin(), rows_.end(),
                          [&](const LanguageRow& r) { return r.detectorCode == code; });
  return row == rows_.end() ? nullptr : &*row;
}

}  // namespace lingkit
