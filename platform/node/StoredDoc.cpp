/*
 * Keeps a document as a flat run of length-prefixed pieces: the key field names, then name, type,
 * value and content for each field. The pieces carry no labels, so serialise and unserialise must
 * agree on their order, and a change to it makes stored documents unreadable.
 */
#include "platform/node/StoredDoc.h"

#include <algorithm>
#include <set>

#include "platform/node/TokenStream.h"

namespace node {
namespace {

// Writes "title" as "5:title". As the length fixes the end, a piece may itself hold colons or any
// other byte.
void put(std::string& out, const std::string& piece) {
  out += std::to_string(piece.size());
  out += ':';
  out += piece;
}

// Reads the piece at the given offset and moves the offset past it: for "5:title" from 0 to 7,
// where the next length starts.
std::string take(const std::string& bytes, std::size_t& at) {
  std::size_t colon = bytes.find(':', at);
  if (colon == std::string::npos) return {};
  std::size_t length = 0;
  for (std::size_t i = at; i < colon; ++i)
    length = length * 10 + static_cast<std::size_t>(bytes[i] - '0');
  std::string piece = bytes.substr(colon + 1, length);
  at = colon + 1 + length;
  return piece;
}

}  // namespace

bool isNumericType(const std::string& type) {
  return type == "float" || type == "floatmem" || type == "int32" || type == "int32mem";
}

// Returns the first field of that name. The pointer leads into fields and is valid only until that
// list changes.
const StoredField* StoredDoc::find(const std::string& name) const {
  for (const StoredField& field : fields)
    if (field.name == name) return &field;
  return nullptr;
}

std::string StoredDoc::text(const std::string& name) const {
  const StoredField* field = find(name);
  if (field == nullptr) return {};
  if (isNumericType(field->type)) return field->value;
  if (field->type == "literal") return field->content;
  return plainText(field->content);
}

std::string StoredDoc::key() const {
  std::string key;
  std::size_t at = 0;
  while (at <= keyFields.size()) {
    std::size_t comma = keyFields.find(',', at);
    if (comma == std::string::npos) comma = keyFields.size();
    std::string name = keyFields.substr(at, comma - at);
    if (!name.empty()) {
      key += text(name);
      // Ends each value, so that "ab" and "c" give another key than "a" and "bc". A key field that
      // the document lacks still adds its separator.
      key += '\x1f';
    }
    at = comma + 1;
  }
  return key;
}

void StoredDoc::merge(const StoredDoc& update) {
  std::set<std::string> replaced;
  // All old fields of these names go before any new one is added, so an update may bring several
  // fields of one name and keep them all. Replaced fields move to the end of the list.
  for (const StoredField& field : update.fields) replaced.insert(field.name);
  std::erase_if(fields, [&](const StoredField& field) { return replaced.count(field.name) != 0; });
  for (const StoredField& field : update.fields)
    if (field.type != "remove") fields.push_back(field);
}

std::string StoredDoc::serialise() const {
  std::string out;
  put(out, keyFields);
  for (const StoredField& field : fields) {
    put(out, field.name);
    put(out, field.type);
    put(out, field.value);
    put(out, field.content);
  }
  return out;
}

StoredDoc StoredDoc::unserialise(const std::string& bytes) {
  StoredDoc doc;
  std::size_t at = 0;
  doc.keyFields = take(bytes, at);
  while (at < bytes.size()) {
    StoredField field;
    field.name = take(bytes, at);
    field.type = take(bytes, at);
    field.value = take(bytes, at);
    field.content = take(bytes, at);
    doc.fields.push_back(std::move(field));
  }
  return doc;
}

}  // namespace node
