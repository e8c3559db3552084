#pragma once

#include <string>
#include <vector>

namespace doc2text {

// The properties that the program reports, numbered as it sends them.
enum class PropertyId : int {
  kTitle = 1,
  kSubject = 2,
  kAuthor = 3,
  kKeywords = 4,
  kCreated = 5,
  kModified = 6,
};

struct Property {
  PropertyId id;
  std::string value;  // UTF-8
};

using Properties = std::vector<Property>;

// The name under which a property is sent ("Title", "Author", ...).
const char* propertyName(PropertyId id);

// Adds a property unless its value is empty or blank.
void addProperty(Properties& properties, PropertyId id, std::string value);

// The text of one document, pulled piece by piece. A reader is made for one
// pass over one document and used by one thread; starting again means making
// a new reader. Every failure is a Failure (or std::bad_alloc).
class DocumentReader {
 public:
  virtual ~DocumentReader() = default;
  // Appends the next piece of text, in UTF-8, to out; false at the end.
  virtual bool next(std::string& out) = 0;
  // The document's properties; asked at most once, before any text.
  virtual Properties properties() { return {}; }
};

}  // namespace doc2text
