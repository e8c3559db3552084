#pragma once

#include <string>
#include <vector>

namespace node {

// One field as the doc-set XML gave it; content is the element's text after
// XML decoding (token-stream text for text fields).
struct StoredField {
  std::string name;
  std::string type;   // empty for text, else "literal", "int32", "mapping", "remove" ...
  std::string value;  // the value attribute of numeric and mapping fields
  std::string content;
};

// A document as the node keeps it: the names of its key fields (the doc
// element's key attribute) and its fields in the order received.
struct StoredDoc {
  std::string keyFields;
  std::vector<StoredField> fields;

  const StoredField* find(const std::string& name) const;
  // The readable value of a field: plain text of its content, empty when absent.
  std::string text(const std::string& name) const;
  // The values of the key fields joined, identifying the document.
  std::string key() const;
  // Replaces the fields of the same names by the given ones; a field of type
  // "remove" drops the stored field of its name.
  void merge(const StoredDoc& update);

  std::string serialise() const;
  static StoredDoc unserialise(const std::string& bytes);
};

bool isNumericType(const std::string& type);

}  // namespace node
