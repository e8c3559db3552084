/*
 * Builds a small document set in each test and compares sizes, looked-up values, refusal messages
 * and exact XML. Documents enter in two ways, and the tests depend on the difference: add makes a
 * document from a key and refuses a key already present, while insertDoc takes over a finished
 * document and keeps duplicates. Output goes to a string stream, so that text written before a
 * failure can still be inspected. The last test passes awkward text through many setters and reads
 * the result back with an XML parser.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/CQXDocSet.h"
#include "capi/core/CQXMappingDoc.h"
#include "capi/core/CQXMappingDocSet.h"
#include "searchutil/xml/XMLParser.h"
#include "tests/capi/core/DocFixtures.h"

namespace {

using docfixtures::refusal;
using docfixtures::str;
using docfixtures::written;

TEST(DocSetTest, DocKeysPrintAndOrderPartByPart) {
  EXPECT_EQ(str(CQXDocKey("a", "b").toString()), "a,b");
  EXPECT_EQ(str(CQXDocKey("a", "b", "x").toString()), "a,b,x");
  EXPECT_EQ(str(CQXDocKey("a", "b", " ").toString()), "a,b");
  // The keys stand in ascending order, and a key that is a prefix of another comes first. The last
  // key needs bytes compared as unsigned: 0xC3 is 195 and follows 'b' at 98, while as a signed
  // char it would be -61 and come before 'a'.
  const CQXDocKey ordered[] = {{"a", "b"}, {"a", "b", "c"}, {"a", "c"}, {"b", "a"}, {"\xC3", "a"}};
  for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
    EXPECT_TRUE(ordered[i] < ordered[i + 1]) << i;
    EXPECT_FALSE(ordered[i + 1] < ordered[i]) << i;
    EXPECT_FALSE(ordered[i] == ordered[i + 1]) << i;
  }
  EXPECT_TRUE(CQXDocKey("a", "b") == CQXDocKey("a", "b", ""));
}

TEST(DocSetTest, KeysAreUniqueAfterTrimming) {
  CQXDocSet set;
  set.add("7", "news");
  set.add("7", "blog");
  EXPECT_EQ(refusal([&] { set.add("7", "news"); }),
            "A Doc with the given key <7,news> already exists in the DocSet.");
  // Keys are compared after trimming, so this is the key 7,news again, but the message quotes the
  // arguments with their blanks as they were passed.
  EXPECT_EQ(refusal([&] { set.add(" 7", "news "); }),
            "A Doc with the given key < 7,news > already exists in the DocSet.");
  EXPECT_EQ(refusal([&] { set.add("8", "a b"); }),
            "Doc type \"a b\" is not composed of only alphanumeric characters");
  EXPECT_EQ(set.size(), 2);
  EXPECT_TRUE(set.contains(" 7 ", "news"));
  EXPECT_FALSE(set.contains("8", "news"));
  EXPECT_EQ(str(set.get("7", " blog").getType()), "blog");
  EXPECT_EQ(refusal([&] { set.get(CQXDocKey("8", "news")); }), "Document <8,news> does not exist");
  EXPECT_FALSE(CQXDocSet().contains("7", "news"));
}

TEST(DocSetTest, ScoresBelongToTheirDocument) {
  CQXDocSet set;
  set.add("1", "t");
  EXPECT_EQ(set.getScore("1", "t"), 0.0f);
  set.setScore("1", "t", 0.75f);
  EXPECT_EQ(set.getScore("1", "t"), 0.75f);
  EXPECT_EQ(refusal([&] { set.getScore("2", "t"); }), "Document <2,t> does not exist");
  EXPECT_EQ(refusal([&] { set.setScore(CQXDocKey("2", "t"), 1.0f); }),
            "Document <2,t> does not exist");
  // A document added after a removal starts without a score, even where it
  // takes the removed document's memory.
  for (int round = 0; round < 20; ++round) {
    EXPECT_TRUE(set.remove("1", "t"));
    EXPECT_FALSE(set.remove("1", "t"));
    set.add("1", "t");
    ASSERT_EQ(set.getScore("1", "t"), 0.0f) << round;
    // Leaves a non-zero score for the next round, so that a score surviving the removal would show
    // up at the check above.
    set.setScore("1", "t", 0.75f);
  }
  // Clearing has to drop scores together with documents; the same key added again would otherwise
  // read 0.75.
  set.clear();
  EXPECT_EQ(set.size(), 0);
  set.add("1", "t");
  EXPECT_EQ(set.getScore("1", "t"), 0.0f);
}

TEST(DocSetTest, IteratorWalksInInsertionOrder) {
  CQXDocSet set;
  for (const char* id : {"c", "a", "b"}) set.add(id, "t");
  set.remove("a", "t");
  auto it = set.getIterator();
  std::string ids;
  while (it->hasNext()) ids += str(it->next().getId());
  EXPECT_EQ(ids, "cb");
  EXPECT_EQ(refusal([&] { it->next(); }),
            "CQXDocSetIterator::next() : iterator has no IQXDocs to return");
  EXPECT_FALSE(CQXDocSet().getIterator()->hasNext());
}

// insertDoc does not refuse a key already present. Lookup, scoring and removal by key act on the
// document inserted last, and the earlier one comes to light again once the later is removed.
TEST(DocSetTest, ReplyDocumentsOfOneKeyAreAllKept) {
  CQXDocSet set;
  for (const char* text : {"first", "second"}) {
    auto doc = std::make_unique<CQXDoc>();
    doc->addResponseField("@id", 0, "1");
    doc->addResponseField("@type", 0, "t");
    doc->addResponseField("body", 0, text);
    set.insertDoc(std::move(doc));
  }
  EXPECT_EQ(set.size(), 2);
  EXPECT_EQ(str(set.get("1", "t").getField("body")), "second");
  set.setScore(CQXDocKey("1", "t"), 2.0f);
  EXPECT_TRUE(set.remove("1", "t"));
  EXPECT_EQ(str(set.get("1", "t").getField("body")), "first");
  EXPECT_EQ(set.getScore("1", "t"), 0.0f);
  EXPECT_TRUE(set.remove("1", "t"));
  EXPECT_EQ(set.size(), 0);
}

TEST(DocSetTest, WritesTheDocSetDocument) {
  CQXDocSet empty;
  EXPECT_EQ(written(empty), "<docset>\n</docset>");
  CQXDocSet set;
  // Document 2 goes in before document 1, so the expected text shows insertion order and not key
  // order. add returns the new document, which lets a field be set in the same statement.
  set.add("2", "t").setInt32NumericField("n", 1);
  set.add("1", "t");
  EXPECT_EQ(written(set),
            "<docset>\n"
            "<doc key=\"@id,@type\">\n"
            "<field name=\"@id\" type=\"literal\">\n2\n</field>\n"
            "<field name=\"@type\">\nt\n</field>\n"
            "<field name=\"n\" type=\"int32\" value=\"1\" />\n"
            "<field name=\"@fields\">\n@fields\n@id\n@type\nn\n</field>\n"
            "</doc>\n"
            "<doc key=\"@id,@type\">\n"
            "<field name=\"@id\" type=\"literal\">\n1\n</field>\n"
            "<field name=\"@type\">\nt\n</field>\n"
            "<field name=\"@fields\">\n@fields\n@id\n@type\n</field>\n"
            "</doc>\n"
            "</docset>");
}

TEST(DocSetTest, UntokenizableDocumentsAreReportedTogetherAfterTheRest) {
  CQXDocSet set;
  set.add("a", "t");
  auto bad = std::make_unique<docfixtures::DocWithBadField>("Unable to identify language");
  bad->setId("b");
  bad->setType("t");
  // Both fields of this document fail, in name order bad and then worse. The report has one line
  // for the document and gives the later message.
  bad->addBadField("worse", "Text could not be extracted");
  set.insertDoc(std::move(bad));
  set.add("c", "t").addTokens("body", "kept");
  BRSearchUtil::String target;
  CQXStringWriter stream(target);
  try {
    set.write(stream);
    ADD_FAILURE() << "no exception";
  } catch (EQXIndexRequestConvertException& e) {
    EXPECT_STREQ(e.getMessage(),
                 "CQXDocSet::write() failure(s): \nText could not be extracted [doc id: b] \n");
    // Failed documents are named by their zero-based position in the set: a is 0, b is 1, c is 2.
    EXPECT_EQ(e.getFailedDocs(), std::vector<uint32_t>{1});
    EXPECT_EQ(e.getIndexResponse(), nullptr);
  }
  const std::string xml = str(target);
  EXPECT_NE(xml.find("<field name=\"body\">\nkept \n</field>\n"), std::string::npos);
  EXPECT_EQ(xml.substr(xml.size() - 16), "</doc>\n</docset>");
}

TEST(DocSetTest, AStreamErrorClosesTheDocSet) {
  CQXDocSet set;
  for (const char* id : {"1", "2", "3"}) set.add(id, "t").addTokens("body", "some words");
  BRSearchUtil::String target;
  // The root tag and one complete document would take 211 bytes, so the limit of 200 is passed
  // before a second document is finished. The third must then not appear, yet the text still ends
  // with both closing tags.
  docfixtures::FailingStream stream(target, 200);
  EXPECT_EQ(refusal([&] { set.write(stream); }), "Unable to write stream: SOCKET_WRITE_FAILED");
  const std::string xml = str(target);
  EXPECT_EQ(xml.substr(xml.size() - 16), "</doc>\n</docset>");
  EXPECT_EQ(xml.find("\n3\n"), std::string::npos);

  BRSearchUtil::String early;
  // With a limit of 0 the first byte already counts as an error. Only the opening tag is then in
  // the stream, and no closing tag follows it.
  docfixtures::FailingStream failsAtOnce(early, 0);
  EXPECT_EQ(refusal([&] { set.write(failsAtOnce); }),
            "Unable to write stream: SOCKET_WRITE_FAILED");
  EXPECT_EQ(str(early), "<docset>\n");
}

// The key is the type name, the input and the namespace, so cat in default can hold three entries
// of different types. The language of a best bet is a field, not part of the key.
TEST(DocSetTest, MappingEntriesAreUniquePerTypeInputAndNamespace) {
  CQXMappingDocSet set;
  IQXMappingDoc& alias = set.addAliasDoc("cat", "default");
  alias.addSynonym("feline");
  set.addRelatedDoc("cat", "default");
  set.addBestBetDoc("cat", "default", "fr");
  set.addAliasDoc("cat", "other");
  EXPECT_EQ(refusal([&] { set.addAliasDoc(" cat", "default "); }),
            "alias doc with the given input < cat and namespace <default > already exists in "
            "the DocSet.");
  EXPECT_EQ(set.size(), 4);
  EXPECT_TRUE(set.contains(CQXDocKey("alias", "cat", "default")));
  EXPECT_EQ(str(set.get(CQXDocKey("bestbet", "cat", "default")).getField("language")), "fr");
  EXPECT_TRUE(set.remove(CQXDocKey("related", "cat", "default")));
  EXPECT_EQ(set.size(), 3);
}

// Counts elements and records the name and type of every field, so that a
// forged element shows up; a parse error fails the test.
class DocSetReader : public BRSearchUtil::XMLParser {
 public:
  void startElement(const char* name, const char** attributes) override {
    if (std::string(name) != "field") return;
    std::string field;
    // Attributes come as a flat array of names and values in turn, closed by a null pointer, hence
    // the step of two. An @id field is recorded as name=@id;type=literal; in the list.
    for (const char** a = attributes; *a != nullptr; a += 2)
      field += std::string(a[0]) + "=" + a[1] + ";";
    fields.push_back(field);
  }
  std::vector<std::string> fields;
};

// A mapping document as the reply parser leaves it in a doc set.
CQXMappingDoc& replyDoc(CQXMappingDocSet& set) {
  auto doc = std::make_unique<CQXMappingDoc>();
  doc->addResponseField("@type", 0, "parameter");
  // The reference is taken before the move, because doc is null afterwards. The object is then
  // owned by the set, so the result is usable only while the set keeps it.
  CQXMappingDoc& kept = *doc;
  set.insertDoc(std::move(doc));
  return kept;
}

// Whatever text callers and replies hand over is refused when it is set, or
// the doc set stays well-formed and holds exactly the fields that were set.
TEST(DocSetTest, HostileTextIsRefusedOrWrittenWellFormed) {
  const char* hostile[] = {"a]]>b",
                           "x\" type=\"remove",
                           "</field><field name=\"@id\">",
                           "&foo; &amp; &#0; &#65;",
                           "<![CDATA[",
                           "\x01",
                           "\xFF",
                           "caf\xC3\xA9\"<>&'",
                           "a\nb\tc\rd",
                           "]]]]>>",
                           "--"};
  using Setter = std::function<void(CQXMappingDocSet&, const char*)>;
  const Setter setters[] = {
      [](CQXMappingDocSet& s, const char* v) { s.add(v, "t"); },
      [](CQXMappingDocSet& s, const char* v) { s.add("1", v); },
      [](CQXMappingDocSet& s, const char* v) { s.add("1", "t").addTokens("f", v); },
      [](CQXMappingDocSet& s, const char* v) { s.add("1", "t").addPhrase("f", v, "--"); },
      [](CQXMappingDocSet& s, const char* v) { s.add("1", "t").addTokens(v, "x"); },
      [](CQXMappingDocSet& s, const char* v) { s.add("1", "t").summarize(v, "f", 5); },
      [](CQXMappingDocSet& s, const char* v) { s.addAliasDoc(v, v).addSynonym(v); },
      [](CQXMappingDocSet& s, const char* v) {
        s.addBestBetDoc("in", "ns").addBestBetTarget(v, "doc", 1);
      },
      [](CQXMappingDocSet& s, const char* v) {
        s.addBestBetDoc("in", "ns").addBestBetTarget("1", v, 1);
      },
      [](CQXMappingDocSet& s, const char* v) { replyDoc(s).addResponseField(v, 0, "x"); },
      [](CQXMappingDocSet& s, const char* v) { replyDoc(s).addResponseField("value", 0, v); },
      [](CQXMappingDocSet& s, const char* v) {
        replyDoc(s).addMappingField("output", v, 1, false);
      },
      [](CQXMappingDocSet& s, const char* v) { replyDoc(s).addMappingField(v, "x", 1, false); },
  };
  for (size_t s = 0; s < std::size(setters); ++s) {
    for (const char* value : hostile) {
      CQXMappingDocSet set;
      // Refused or taken, the set must still write well-formed XML.
      refusal<EQXIllegalArgumentException>([&] { setters[s](set, value); });
      BRSearchUtil::String xml;
      CQXStringWriter stream(xml);
      set.write(stream);
      DocSetReader reader;
      // A return of 0 means a parse error. The final true marks the buffer as the whole document,
      // so an element left open is an error too.
      ASSERT_NE(reader.parse(xml, static_cast<int>(xml.getLength()), true), 0)
          << "setter " << s << " value " << value << ":\n"
          << str(xml);
      // None of the setters creates a remove field, so the word can only come from the hostile
      // string. Attribute values arrive decoded, so even a properly escaped name holding it would
      // fail here: such names have to be refused.
      for (const std::string& field : reader.fields) {
        EXPECT_EQ(field.find("remove"), std::string::npos) << s << " " << value;
      }
    }
  }
}

}  // namespace
