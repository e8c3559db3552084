/*
 * Checks that XMLParser passes what Expat finds to its virtual callbacks, and that a parse stopped
 * by a callback ends cleanly with the right code. RecordingParser turns each callback into a line
 * in events, and the tests compare that list, mostly after feeding the input through feedBlock.
 * The list shows both what was reported and that nothing followed an abort or an exception.
 */
#include "searchutil/xml/XMLParser.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace BRSearchUtil {
namespace {

// Writes every callback down as one line of text, merging runs of character
// data so that the record does not depend on how the input was split.
class RecordingParser : public XMLParser {
 public:
  std::vector<std::string> events;
  std::string abortAtStart;  // element name whose start stops the parse
  int abortCode = 0;
  std::string throwAtStart;

  void startElement(const char* name, const char** attributes) override {
    std::string line = std::string("start ") + name;
    // Names and values alternate in one array that ends with a null pointer.
    for (const char** a = attributes; *a != nullptr; a += 2)
      line += std::string(" ") + a[0] + "=" + a[1];
    // Recorded before the parse is stopped, so the element that stopped it is still the last
    // event.
    events.push_back(line);
    // An element name is never empty, so the empty default matches nothing and the parse runs on.
    if (name == abortAtStart) abortParse(abortCode);
    if (name == throwAtStart) throw std::runtime_error("handler failed");
  }
  void endElement(const char* name) override { events.push_back(std::string("end ") + name); }
  void characterData(const char* text, int length) override {
    // A run continues only if the last event is itself text. Expat may deliver "a", an entity's
    // character and "b" in separate calls, and together they make one line.
    if (events.empty() || events.back().rfind("text ", 0) != 0) events.push_back("text ");
    events.back().append(text, length);
  }
  void processingInstruction(const char* target, const char* data) override {
    events.push_back(std::string("pi ") + target + " " + data);
  }
  // No space is added: the data of a comment starts right after its opening, so " note " is
  // recorded as "comment note ".
  void comment(const char* data) override { events.push_back(std::string("comment") + data); }
  void startCdataSection() override { events.push_back("cdata"); }
  void endCdataSection() override { events.push_back("/cdata"); }
  void defaultHandler(const char* text, int length) override {
    // The text comes with a length and no closing zero byte, as in characterData.
    std::string piece(text, length);
    // Blank pieces, such as the line break after the XML declaration, are ignored so that they do
    // not clutter the record.
    if (piece.find_first_not_of(" \n") != std::string::npos) events.push_back("default " + piece);
  }
  void xmlDecl(const char* version, const char* encoding, bool standalone) override {
    events.push_back(std::string("xml ") + version + " " + (encoding ? encoding : "-") + " " +
                     (standalone ? "standalone" : "-"));
  }
  void startDoctypeDecl(const char* name, const char* systemId, const char*,
                        bool hasInternalSubset) override {
    events.push_back(std::string("doctype ") + name + " " + (systemId ? systemId : "-") + " " +
                     (hasInternalSubset ? "subset" : "-"));
  }
  void endDoctypeDecl() override { events.push_back("/doctype"); }
  void elementDecl(const char* name, XML_cp* model) override {
    events.push_back(std::string("element ") + name + " " +
                     std::to_string(static_cast<int>(model->type)));
  }
  void attlistDecl(const char* elementName, const char* attributeName, const char* type,
                   const char* defaultValue, bool isRequired) override {
    events.push_back(std::string("attlist ") + elementName + " " + attributeName + " " + type +
                     " " + (defaultValue ? defaultValue : "-") + " " +
                     (isRequired ? "required" : "-"));
  }
  void entityDecl(const char* name, bool isParameterEntity, const char* value, int valueLength,
                  const char*, const char* systemId, const char*, const char*) override {
    // The value also needs its length. It is null for an entity that is defined by a system
    // identifier, which is recorded as "-".
    events.push_back(std::string("entity ") + name + " " + (isParameterEntity ? "%" : "&") + " " +
                     (value ? std::string(value, valueLength) : std::string("-")) + " " +
                     (systemId ? systemId : "-"));
  }
  void notationDecl(const char* name, const char*, const char* systemId, const char*) override {
    events.push_back(std::string("notation ") + name + " " + (systemId ? systemId : "-"));
  }
};

// Feeds one block through Expat's own buffer, as the reply parsers do. An
// empty block goes through parse(): what Expat answers when asked for a
// buffer of no bytes differs between its releases, and nothing asks for one.
bool feedBlock(XMLParser& parser, std::string_view bytes, bool isFinal) {
  if (bytes.empty()) return parser.parse("", 0, isFinal) != 0;
  // Expat parses in place from its own buffer: the bytes are copied in, and parseBuffer is then
  // told how many are valid. Each block needs a new getBuffer call.
  void* buffer = parser.getBuffer(static_cast<int>(bytes.size()));
  // No buffer counts as a failed block, the same answer as for a parse error.
  if (buffer == nullptr) return false;
  std::memcpy(buffer, bytes.data(), bytes.size());
  return parser.parseBuffer(static_cast<int>(bytes.size()), isFinal) != 0;
}

// Holds two-byte characters, an entity, a comment, a processing instruction, a CDATA section and
// an empty element, so that a cut can fall inside each of them.
constexpr std::string_view kReply =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<reply code=\"0\" node=\"n\xC3\xA9\">"
    "<hit rank=\"1\">caf\xC3\xA9 &amp; cr\xC3\xA8me</hit>"
    "<!-- note --><?trace on?>"
    "<kwic><![CDATA[<b>x</b>]]></kwic>"
    "<empty/></reply>";

TEST(XMLParserTest, ReplySplitAtAnyByteParsesLikeTheWhole) {
  RecordingParser whole;
  ASSERT_TRUE(feedBlock(whole, kReply, true));
  ASSERT_EQ(whole.getErrorCode(), 0);
  // The entity and the characters around it arrive as one text, and the content of the CDATA
  // section stays literal.
  const std::vector<std::string> expected = {
      "xml 1.0 UTF-8 -",
      "start reply code=0 node=n\xC3\xA9",
      "start hit rank=1",
      "text caf\xC3\xA9 & cr\xC3\xA8me",
      "end hit",
      "comment note ",
      "pi trace on",
      "start kwic",
      "cdata",
      "text <b>x</b>",
      "/cdata",
      "end kwic",
      "start empty",
      "end empty",
      "end reply",
  };
  EXPECT_EQ(whole.events, expected);

  // Both ends are included, so the first block is empty at cut 0 and the second at the full
  // length.
  for (size_t cut = 0; cut <= kReply.size(); ++cut) {
    RecordingParser split;
    ASSERT_TRUE(feedBlock(split, kReply.substr(0, cut), false)) << cut;
    ASSERT_TRUE(feedBlock(split, kReply.substr(cut), false)) << cut;
    // Neither part was marked final; this empty block closes the document and lets Expat check
    // that it is complete.
    ASSERT_TRUE(feedBlock(split, "", true)) << cut;
    EXPECT_EQ(split.events, expected) << "cut at " << cut;
  }
}

TEST(XMLParserTest, AbortFromAStartTagStopsTheParseWithTheCallersCode) {
  // Two codes show that the number is passed through unchanged, whatever Expat itself uses it for.
  for (int code : {23, 2}) {
    RecordingParser parser;
    parser.abortAtStart = "a";
    parser.abortCode = code;
    // The length, 22, covers the whole text, so b, c and the end tag were all at hand when the
    // parse stopped.
    EXPECT_EQ(parser.parse("<a><b/><c>text</c></a>", 22, false), 0);
    EXPECT_EQ(parser.events, std::vector<std::string>{"start a"});
    EXPECT_EQ(parser.getErrorCode(), code);
    // The text is the one Expat has for that number, even though the caller chose it.
    EXPECT_STREQ(parser.getErrorString(), XML_ErrorString(static_cast<XML_Error>(code)));
    // The code stays with the document: later blocks fail the same way.
    EXPECT_FALSE(feedBlock(parser, "<d/>", true));
    EXPECT_EQ(parser.getErrorCode(), code);
    // The later block caused no callback either.
    EXPECT_EQ(parser.events.size(), 1u);
  }
}

TEST(XMLParserTest, AbortInAnEmptyElementSuppressesItsEndCallback) {
  RecordingParser parser;
  parser.abortAtStart = "a";
  parser.abortCode = 23;
  // An empty element reports its start and end from a single tag, so the end callback would follow
  // at once if the abort did not hold it back. The r before it shows that the parse had been
  // running normally.
  EXPECT_FALSE(feedBlock(parser, "<r><a/><b/></r>", true));
  EXPECT_EQ(parser.events, (std::vector<std::string>{"start r", "start a"}));
  EXPECT_EQ(parser.getErrorCode(), 23);
}

TEST(XMLParserTest, ResetAfterAnAbortParsesANewDocument) {
  RecordingParser parser;
  parser.abortAtStart = "a";
  parser.abortCode = 23;
  EXPECT_FALSE(feedBlock(parser, "<a><b/></a>", true));
  // reset() clears the code and the parser's position but not the recorder's own fields, so events
  // and abortAtStart are emptied by hand; with the name left in place, the second document would
  // stop as well.
  parser.reset();
  parser.events.clear();
  parser.abortAtStart.clear();
  EXPECT_EQ(parser.getErrorCode(), 0);
  EXPECT_TRUE(feedBlock(parser, "<a><b/></a>", true));
  // The callbacks still arrive, so they stay connected across the reset.
  EXPECT_EQ(parser.events, (std::vector<std::string>{"start a", "start b", "end b", "end a"}));
  EXPECT_EQ(parser.getErrorCode(), 0);
}

TEST(XMLParserTest, ThrowingHandlerStopsTheParseInsteadOfUnwindingThroughIt) {
  RecordingParser parser;
  parser.throwAtStart = "b";
  // Expat is C code that an exception must not cross. The wrapper has to catch it inside the
  // callback and stop the parse, which shows here as a plain false and no event for c.
  EXPECT_FALSE(feedBlock(parser, "<a><b/><c/></a>", true));
  EXPECT_EQ(parser.events, (std::vector<std::string>{"start a", "start b"}));
  EXPECT_EQ(parser.getErrorCode(), XMLParser::CALLBACK_FAILED);
  // The code is the wrapper's own and needs a text as well.
  EXPECT_STRNE(parser.getErrorString(), "");
}

TEST(XMLParserTest, MalformedInputAnswersExpatsCodeAndPosition) {
  RecordingParser parser;
  EXPECT_FALSE(feedBlock(parser, "<a>\n<b></a>", true));
  EXPECT_EQ(parser.getErrorCode(), XML_ERROR_TAG_MISMATCH);
  EXPECT_STREQ(parser.getErrorString(), XML_ErrorString(XML_ERROR_TAG_MISMATCH));
  // Lines count from 1, and the wrong end tag stands after the line break.
  EXPECT_EQ(parser.getCurrentLineNumber(), 2u);

  RecordingParser truncated;
  // Well formed as far as it goes; the open elements become an error because the block is marked
  // final. The exact code is left open.
  EXPECT_FALSE(feedBlock(truncated, "<a><b>", true));
  EXPECT_NE(truncated.getErrorCode(), 0);
}

TEST(XMLParserTest, InternalEntityInTextReachesTheDefaultHandlerUnexpanded) {
  RecordingParser parser;
  // With a default handler in place, Expat hands over the reference as written, so "expanded"
  // appears in the declaration but not in the text.
  const std::string doc = "<!DOCTYPE r [<!ENTITY e \"expanded\">]><r>a&e;b</r>";
  ASSERT_TRUE(feedBlock(parser, doc, true));
  const std::vector<std::string> expected = {
      "doctype r - subset",
      "entity e & expanded -",
      "/doctype",
      "start r",
      "text a",
      "default &e;",
      "text b",
      "end r",
  };
  EXPECT_EQ(parser.events, expected);
}

// Expat reports -1 when the attribute is missing, 0 for no and 1 for yes, so a plain conversion to
// bool would take a missing one for true.
TEST(XMLParserTest, StandaloneIsTrueOnlyWhenDeclaredYes) {
  const struct {
    const char* declaration;
    const char* event;
  } cases[] = {
      {"<?xml version=\"1.0\"?>", "xml 1.0 - -"},
      {"<?xml version=\"1.0\" standalone=\"no\"?>", "xml 1.0 - -"},
      {"<?xml version=\"1.0\" standalone=\"yes\"?>", "xml 1.0 - standalone"},
  };
  for (const auto& c : cases) {
    RecordingParser parser;
    ASSERT_TRUE(feedBlock(parser, std::string(c.declaration) + "<r/>", true));
    EXPECT_EQ(parser.events.front(), c.event) << c.declaration;
  }
}

TEST(XMLParserTest, DeclarationsReachTheirCallbacks) {
  RecordingParser parser;
  // One declaration for each callback, and both kinds of entity: p has a value, while pic refers
  // to a file and has none.
  const std::string doc =
      "<?xml version=\"1.0\" standalone=\"yes\"?>"
      "<!DOCTYPE r ["
      "<!ELEMENT r (#PCDATA)>"
      "<!ATTLIST r id CDATA #REQUIRED kind CDATA \"plain\">"
      "<!NOTATION gif SYSTEM \"image/gif\">"
      "<!ENTITY % p \"x\">"
      "<!ENTITY pic SYSTEM \"pic.gif\" NDATA gif>"
      "]><r id=\"1\"/>";
  ASSERT_TRUE(feedBlock(parser, doc, true)) << parser.getErrorString();
  // Attributes are reported one by one: id is required and has no default, kind has one. The start
  // tag then carries kind=plain, which Expat fills in although the document leaves it out.
  const std::vector<std::string> expected = {
      "xml 1.0 - standalone",
      "doctype r - subset",
      "element r " + std::to_string(static_cast<int>(XML_CTYPE_MIXED)),
      "attlist r id CDATA - required",
      "attlist r kind CDATA plain -",
      "notation gif image/gif",
      "entity p % x -",
      "entity pic & - pic.gif",
      "/doctype",
      "start r id=1 kind=plain",
      "end r",
  };
  EXPECT_EQ(parser.events, expected);
}

}  // namespace
}  // namespace BRSearchUtil
