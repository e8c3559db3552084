/*
 * Starts the document converter on small fixtures and checks what it answers and how it exits. A
 * Fixture puts a document into a TempDir, and a Session runs the program on that path in text,
 * property or file identification mode. A start block means that the document was accepted, so the
 * tests check it before they read on; a refusal shows only in the exit code. After the block the
 * test asks for chunks of a given size, sends -1 to begin again, or 0 to quit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "tests/platform/doc2text/Doc2textSession.h"
#include "tests/platform/doc2text/Fixtures.h"
#include "tests/support/TempDir.h"

namespace doc2texttest {
namespace {

using testsupport::TempDir;

// One fixture: written into the folder, it answers its path. It holds the
// file's bytes as they stand, the members of a zip archive, or a function
// that names a path without writing anything.
struct Fixture {
  std::string name;
  std::string content;
  std::optional<Members> members;
  std::string (*where)(const TempDir&) = nullptr;

  // The function wins over stored data. Without members the bytes are written even when empty,
  // which the empty.pdf case needs.
  std::string operator()(const TempDir& dir) const {
    if (where != nullptr) return where(dir);
    if (!members) return dir.write(name, content);
    writeZip(dir.file(name), *members);
    return dir.file(name);
  }
};

Fixture bytes(const std::string& name, const std::string& content) {
  return {name, content, std::nullopt};
}

Fixture zip(const std::string& name, const Members& members) { return {name, {}, members}; }

Fixture located(std::string (*where)(const TempDir&)) { return {{}, {}, std::nullopt, where}; }

// Cells of type s hold an index into the shared strings: 0 gives Tokyo, 1 gives Second string, and
// the plain 42 stands between them, hence the expected Tokyo 42 Second string. The rPh text must
// stay out. The cell of sheet2 carries its string inline, without the shared table.
Members spreadsheet() {
  return {{"xl/workbook.xml", "<workbook/>"},
          {"xl/sharedStrings.xml",
           "<sst><si><t>Tokyo</t><rPh sb=\"0\" eb=\"1\"><t>PHONETIC</t></rPh></si>"
           "<si><t>Second string</t></si></sst>"},
          {"xl/worksheets/sheet2.xml",
           "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>Later sheet</t></is></c></row>"
           "</sheetData></worksheet>"},
          {"xl/worksheets/sheet1.xml",
           "<worksheet><sheetData><row><c t=\"s\"><v>0</v></c><c><v>42</v></c>"
           "<c t=\"s\"><v>1</v></c></row></sheetData></worksheet>"}};
}

// With encrypted set only the manifest changes, while the content stays readable XML. The refusal
// with code 5 therefore has to come from the encryption-data element, not from a failed parse.
Members openDocumentText(bool encrypted = false) {
  const char* ns =
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
      "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";
  std::string manifest = encrypted
                             ? "<manifest><file-entry><encryption-data/></file-entry></manifest>"
                             : "<manifest/>";
  // The wanted phrases come from the paragraph, a note nested inside it, and a footer in
  // styles.xml. JUNK sits in a number style of that same part, so taking its whole text would let
  // it through.
  return {{"mimetype", "application/vnd.oasis.opendocument.text"},
          {"META-INF/manifest.xml", manifest},
          {"content.xml", std::string("<office:document-content ") + ns +
                              "><office:body><office:text><text:p>Open words<text:note>"
                              "<text:note-body><text:p>Note words</text:p></text:note-body>"
                              "</text:note></text:p></office:text></office:body>"
                              "</office:document-content>"},
          {"styles.xml", std::string("<office:document-styles ") + ns +
                             "><office:styles><number:number-style><number:text>JUNK"
                             "</number:text></number:number-style></office:styles>"
                             "<office:master-styles><style:master-page><style:footer><text:p>"
                             "Footer words</text:p></style:footer></style:master-page>"
                             "</office:master-styles></office:document-styles>"},
          {"meta.xml", std::string("<office:document-meta ") + ns +
                           "><office:meta><dc:title>Odt Title</dc:title><meta:keyword>one"
                           "</meta:keyword><meta:keyword>two</meta:keyword></office:meta>"
                           "</office:document-meta>"}};
}

const char* kHtml =
    "<!DOCTYPE html><html><head><title>Page Title</title><meta name=\"author\" content=\"Hal\">"
    "<script>var hiddenScript = 1;</script><style>p { color: red }</style></head>"
    "<body><p>Visible&nbsp;words &amp; more</p></body></html>";

const char* kRtf = "{\\rtf1\\ansi{\\info{\\title Rtf Title}}Hello from rich text\\par}";

struct TextCase {
  const char* label;
  Fixture fixture;
  std::vector<std::string> present;  // each exactly once, in the collapsed text
  std::vector<std::string> absent;
};

// Each format by its content alone: the names say nothing of the type.
TEST(Doc2textProgram, ExtractsTheTextOfEachFormat) {
  // The no-break space in kHtml is not ASCII and shows as a question mark after narrow, hence
  // Visible?words. The line break of the plain case becomes one blank in collapse.
  const std::vector<TextCase> cases{
      {"plain", bytes("a.bin", "Plain words\r\nsecond line\n"), {"Plain words second line"}, {}},
      {"utf16", bytes("b.bin", "\xFF\xFE" + utf16(u"Wide words")), {"Wide words"}, {}},
      {"html", bytes("c.txt", kHtml), {"Visible?words & more"}, {"hiddenScript", "color"}},
      {"docx",
       zip("d.txt", wordDocument()),
       {"Body paragraph", "Boxed words", "split run", "Footnote words"},
       {"deleted"}},
      {"xlsx",
       zip("e.doc", spreadsheet()),
       {"Tokyo 42 Second string", "Later sheet"},
       {"PHONETIC"}},
      {"odt",
       zip("f.pdf", openDocumentText()),
       {"Open words", "Note words", "Footer words"},
       {"JUNK"}},
      {"rtf", bytes("g.html", kRtf), {"Hello from rich text"}, {}},
      {"pdf", bytes("h.txt", tinyPdf("Hello PDF")), {"Hello PDF"}, {}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Declared before the session, so it is destroyed after it.
    TempDir dir;
    Session session("--text-mode", c.fixture(dir));
    ASSERT_TRUE(session.startBlock());
    std::string text = collapse(narrow(session.text()));
    for (const std::string& phrase : c.present) {
      // The second search starts one past the first hit, so a phrase that was sent twice is
      // reported.
      size_t at = text.find(phrase);
      EXPECT_NE(at, std::string::npos) << phrase << " in: " << text;
      if (at != std::string::npos) {
        EXPECT_EQ(text.find(phrase, at + 1), std::string::npos) << phrase;
      }
    }
    for (const std::string& phrase : c.absent) EXPECT_EQ(text.find(phrase), std::string::npos);
    session.send("0\n");
    EXPECT_EQ(session.exitCode(), 0);
  }
}

TEST(Doc2textProgram, NonAsciiTextArrivesAsUtf16) {
  TempDir dir;
  // The literal is cut before the e, since a hex escape takes in the hex digits that follow and
  // would swallow it.
  Session session("--text-mode", dir.write("x",
                                           "Gr\xC3\xBC\xC3\x9F"
                                           "e \xF0\x9F\x98\x80"));
  ASSERT_TRUE(session.startBlock());
  // Compared as raw bytes: six units for the word and the blank, then a surrogate pair, which
  // makes 8 units or 16 bytes.
  EXPECT_EQ(session.text(), utf16(u"Grüße \U0001F600"));
}

TEST(Doc2textProgram, IdentifiesFilesByContent) {
  struct Case {
    Fixture fixture;
    int32_t type;
  };
  // An empty file counts as type 1, like plain text. The binary row passes its length, because the
  // conversion would otherwise stop at the first zero byte, after three bytes.
  const std::vector<Case> cases{
      {bytes("page.txt", "plain words"), 1},
      {bytes("notes.html", "<html><body>x</body></html>"), 2},
      {bytes("empty.pdf", ""), 1},
      {bytes("a.txt", tinyPdf("x")), 3},
      {bytes("b.txt", kRtf), 4},
      {zip("c.txt", wordDocument()), 8},
      {zip("d.txt", spreadsheet()), 9},
      {zip("e.txt", openDocumentText()), 11},
      {bytes("f.txt", std::string("\x01\x02\x03\0\0\x05 binary", 12)), 0},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string path = c.fixture(dir);
    SCOPED_TRACE(path);
    Session session("--fileid-mode", path);
    std::optional<std::string> block = session.startBlock(4);
    ASSERT_TRUE(block);
    int32_t type = 0;
    std::memcpy(&type, block->data(), 4);
    EXPECT_EQ(type, c.type);
    // Nothing follows, and the program ends without being asked.
    EXPECT_FALSE(session.read(1));
    EXPECT_EQ(session.exitCode(), 0);
  }
}

// A document that cannot be converted ends the program before the start
// block, with a code that tells why.
TEST(Doc2textProgram, RefusesWhatItCannotConvert) {
  struct Case {
    const char* label;
    Fixture fixture;
    int code;
    bool byType;  // seen by file identification too, not only when read
  };
  // The lambdas capture nothing, which lets them turn into the plain function pointer that Fixture
  // keeps. A zip signature with rubbish behind it gives 4, whereas a whole archive without office
  // parts gives 6.
  const std::vector<Case> cases{
      {"itself", located([](const TempDir&) { return std::string(programPath()); }), 9, true},
      {"missing", located([](const TempDir& dir) { return dir.file("missing"); }), 3, true},
      {"folder", located([](const TempDir& dir) { return dir.path(); }), 3, true},
      {"cut zip", bytes("a", std::string("PK\x03\x04", 4) + std::string(60, 'x')), 4, true},
      {"encrypted", zip("b", openDocumentText(true)), 5, false},
      {"cut pdf", bytes("c", tinyPdf("x", false)), 4, false},
      {"unknown zip", zip("d", {{"readme.md", "not an office file"}}), 6, false},
      {"binary", bytes("e", std::string("\x01\x02\x03\0\0\x05 binary", 12)), 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    std::string path = c.fixture(dir);
    for (const char* mode : {"--text-mode", "--property-mode", "--fileid-mode"}) {
      if (!c.byType && std::string(mode) == "--fileid-mode") continue;
      SCOPED_TRACE(mode);
      Session session(mode, path);
      EXPECT_FALSE(session.startBlock());
      EXPECT_EQ(session.exitCode(), c.code);
    }
  }
}

TEST(Doc2textProgram, RejectsCommandLinesItDoesNotKnow) {
  // Each line is the whole argument list, program first: nothing else, a path without a mode, two
  // modes, and two options that are not taken. Code 2 is distinct from the codes expected for
  // documents above.
  const std::vector<std::vector<std::string>> lines{
      {programPath()},
      {programPath(), "/etc/hostname"},
      {programPath(), "--text-mode", "--fileid-mode", "/etc/hostname"},
      {programPath(), "--text-mode", "--output-encoding", "1", "/etc/hostname"},
      {programPath(), "--text-mode", "--verbose", "/etc/hostname"},
  };
  for (const auto& line : lines) {
    Session session(line);
    EXPECT_FALSE(session.startBlock());
    EXPECT_EQ(session.exitCode(), 2);
  }
}

TEST(Doc2textProgram, AnswersWithinTheRequestedSizeAndStartsAgainOnRequest) {
  TempDir dir;
  std::string content;
  for (int i = 0; i < 2000; ++i) content += "word" + std::to_string(i) + " ";
  Session session("--text-mode", dir.write("long", content));
  ASSERT_TRUE(session.startBlock());
  std::string first;
  // An odd size cannot be filled with two-byte units, so a request for 7 bytes brings at most 6,
  // three characters here.
  for (const Reply& reply : session.readAll(7)) {
    ASSERT_LE(reply.bytes.size(), 6u);
    ASSERT_EQ(reply.bytes.size() % 2, 0u);
    EXPECT_EQ(reply.propertyId, 0);
    first += reply.bytes;
  }
  EXPECT_EQ(narrow(first), content);
  // Past the end the answer stays empty; a restart reads from the start.
  EXPECT_TRUE(session.request(100)->bytes.empty());
  // Two restarts in a row must act like one. Ten bytes then hold five units, the letters of word0.
  session.send("-1\n");
  session.send("-1\n");
  EXPECT_EQ(narrow(session.request(10)->bytes), "word0");
  session.send("-1\n");
  EXPECT_EQ(narrow(session.text(4096)), content);
}

TEST(Doc2textProgram, EndsOnQuitOrClosedInputAndSendsNothingElse) {
  TempDir dir;
  std::string path = dir.write("t", "some text");
  {
    Session session("--text-mode", path);
    ASSERT_TRUE(session.startBlock());
    session.send("0\n");
    EXPECT_FALSE(session.read(1));
    EXPECT_EQ(session.exitCode(), 0);
  }
  {
    Session session("--property-mode", path);
    ASSERT_TRUE(session.startBlock());
    // The end of the input is an orderly quit with code 0, just like a sent 0.
    session.closeRequests();
    EXPECT_FALSE(session.read(1));
    EXPECT_EQ(session.exitCode(), 0);
  }
  {
    Session session("--text-mode", path);
    ASSERT_TRUE(session.startBlock());
    // A number with letters behind it is refused as a whole; taking it as 12 would send text.
    session.send("12abc\n");
    EXPECT_FALSE(session.read(1));
    EXPECT_EQ(session.exitCode(), 2);
  }
}

// Joins consecutive chunks of the same property, as the client does.
std::vector<std::pair<std::string, std::string>> properties(Session& session, unsigned size) {
  std::vector<std::pair<std::string, std::string>> result;
  // No property may have id 0, so the first reply opens a pair, and result.back() depends on that.
  int current = 0;
  for (const Reply& reply : session.readAll(size)) {
    EXPECT_NE(reply.propertyId, 0);
    // Replies with an unchanged id extend the current pair: Ti, tl and e become the name Title.
    if (reply.propertyId != current) result.emplace_back();
    current = reply.propertyId;
    (reply.isName ? result.back().first : result.back().second) += narrow(reply.bytes);
  }
  return result;
}

TEST(Doc2textProgram, ReportsPropertiesAsNamedChunks) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* label;
    Fixture fixture;
    Pairs expected;
  };
  // Pairs are compared as a list, so their order and number count too. The two keyword elements of
  // the odt fixture come joined by a comma.
  const std::vector<Case> cases{
      {"docx",
       zip("a", wordDocument()),
       {{"Title", "A & B"}, {"Author", "Ann Author"}, {"Created", "2020-01-02T03:04:05Z"}}},
      {"odt", zip("b", openDocumentText()), {{"Title", "Odt Title"}, {"Keywords", "one, two"}}},
      {"html", bytes("c", kHtml), {{"Title", "Page Title"}, {"Author", "Hal"}}},
      {"pdf", bytes("d", tinyPdf("x")), {{"Title", "Tiny Title"}, {"Author", "Pat Writer"}}},
      {"text", bytes("e", "no properties here"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    Session session("--property-mode", c.fixture(dir));
    ASSERT_TRUE(session.startBlock());
    // Small requests split names and values into several chunks.
    EXPECT_EQ(properties(session, 5), c.expected);
    session.send("-1\n");
    EXPECT_EQ(properties(session, 4096), c.expected);
  }
}

// The path is the last argument whatever it holds, also for the converter
// programs that some formats go through.
TEST(Doc2textProgram, TakesAnyPathLiterally) {
  TempDir dir;
  // The names are passed relative to this folder, because an absolute path starts with a slash and
  // would hide a leading dash.
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  for (const char* name : {"-o \"quoted\" name.rtf", "--text-mode", "; rm -rf x"}) {
    SCOPED_TRACE(name);
    dir.write(name, kRtf);
    Session session("--text-mode", name);
    ASSERT_TRUE(session.startBlock());
    EXPECT_NE(collapse(narrow(session.text())).find("Hello from rich text"), std::string::npos);
  }
  // The current folder belongs to the whole process, so it is moved away before dir goes out of
  // scope.
  ASSERT_EQ(::chdir("/"), 0);
}

}  // namespace
}  // namespace doc2texttest
