/*
 * Parses a doc set with expat and collects the documents as its callbacks arrive. readDocSet()
 * hands expat a DocSetHandler as user data, and the static callbacks cast it back. The handler's
 * depth_ drives everything: 0 is outside, 1 inside docset, 2 inside doc and 3 inside field. A
 * problem found in a callback is noted, stops the parser and is thrown only after XML_Parse has
 * returned, so no exception crosses the C library.
 */
#include "platform/node/DocSetReader.h"

#include <expat.h>

#include <memory>

#include "platform/node/NodeError.h"

namespace node {
namespace {

struct ParserDeleter {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

class DocSetHandler {
 public:
  std::vector<StoredDoc> docs;
  std::string problem;

  static void start(void* self, const XML_Char* name, const XML_Char** attributes) {
    static_cast<DocSetHandler*>(self)->onStart(name, attributes);
  }
  static void end(void* self, const XML_Char*) { static_cast<DocSetHandler*>(self)->onEnd(); }
  static void text(void* self, const XML_Char* bytes, int length) {
    auto* handler = static_cast<DocSetHandler*>(self);
    // Text between elements is ignored. Expat may deliver one text in several pieces, so each is
    // appended; depth 3 guarantees that a document and a field exist.
    if (handler->depth_ == 3)
      handler->docs.back().fields.back().content.append(bytes, static_cast<std::size_t>(length));
  }

 private:
  static const char* attribute(const XML_Char** attributes, const char* name) {
    // Expat passes names and values in turn in one array that ends with a null pointer, hence the
    // step of two.
    for (int i = 0; attributes[i] != nullptr; i += 2)
      if (std::string(attributes[i]) == name) return attributes[i + 1];
    return nullptr;
  }

  void onStart(const std::string& name, const XML_Char** attributes) {
    static constexpr const char* expected[] = {"docset", "doc", "field"};
    // The depth test must come first: it keeps expected[3] from being read when an element is
    // nested inside a field.
    if (depth_ >= 3 || name != expected[depth_]) {
      fail("unexpected element <" + name + "> in doc set");
      return;
    }
    if (depth_ == 1) {
      const char* key = attribute(attributes, "key");
      if (key == nullptr || *key == '\0') return fail("doc element without key attribute");
      docs.push_back(StoredDoc{key, {}});
    } else if (depth_ == 2) {
      const char* fieldName = attribute(attributes, "name");
      if (fieldName == nullptr || *fieldName == '\0')
        return fail("field element without name attribute");
      const char* type = attribute(attributes, "type");
      const char* value = attribute(attributes, "value");
      docs.back().fields.push_back(
          StoredField{fieldName, type ? type : "", value ? value : "", ""});
    }
    ++depth_;
  }

  void onEnd() { --depth_; }

  void fail(const std::string& message) {
    // The first message is kept, as it names the cause.
    if (problem.empty()) problem = message;
    XML_StopParser(parser_, XML_FALSE);
  }

  friend std::vector<StoredDoc> node::readDocSet(const std::string& xml);
  XML_Parser parser_ = nullptr;
  int depth_ = 0;
};

}  // namespace

std::vector<StoredDoc> readDocSet(const std::string& xml) {
  std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate("UTF-8"));
  if (!parser) throw NodeError("unable to create an XML parser");
  DocSetHandler handler;
  handler.parser_ = parser.get();
  XML_SetUserData(parser.get(), &handler);
  XML_SetElementHandler(parser.get(), &DocSetHandler::start, &DocSetHandler::end);
  XML_SetCharacterDataHandler(parser.get(), &DocSetHandler::text);
  // XML_TRUE marks the text as complete, so a doc set that breaks off in the middle is an error.
  if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) !=
      XML_STATUS_OK) {
    // After a stop by fail(), expat's own error says only that parsing was aborted, so the
    // handler's message goes first.
    if (!handler.problem.empty()) throw NodeError("malformed doc set: " + handler.problem);
    throw NodeError(std::string("malformed doc set: ") +
                    XML_ErrorString(XML_GetErrorCode(parser.get())) + " at line " +
                    std::to_string(XML_GetCurrentLineNumber(parser.get())));
  }
  // The field list is derived from the fields themselves when indexing, and
  // the line breaks that frame each field's text belong to the XML layout.
  for (StoredDoc& doc : handler.docs) {
    std::erase_if(doc.fields, [](const StoredField& field) { return field.name == "@fields"; });
    for (StoredField& field : doc.fields) {
      // At most one line break goes from each end: "\n\nabc\n" becomes "\nabc". The second
      // emptiness test matters for a text of a single "\n", which the first step has already
      // emptied.
      if (!field.content.empty() && field.content.front() == '\n') field.content.erase(0, 1);
      if (!field.content.empty() && field.content.back() == '\n') field.content.pop_back();
    }
  }
  return std::move(handler.docs);
}

}  // namespace node
