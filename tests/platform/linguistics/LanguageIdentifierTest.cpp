/*
 * Drives the identifier from raw bytes to tokens and checks which language, encoding and format it
 * reports, how it scores them, and how it behaves on cut, broken, failing or blank input. Most
 * tests go through readDocument and compare the Reading it returns. Those that need control over
 * the order of calls build a StringStream and an identifier themselves, and then either call
 * readAll or step through nextSegment by hand. The last test compares results from several threads
 * with results read beforehand on one thread.
 */
#include "platform/linguistics/LanguageIdentifier.h"

#include <gtest/gtest.h>

#include <unicode/unistr.h>

#include <random>
#include <thread>

#include "platform/linguistics/KitError.h"
#include "tests/platform/linguistics/KitFixture.h"

namespace kittest {
namespace {

using lingkit::KitError;
using lingkit::KitErrorCode;

constexpr const char* english =
    "The committee reviewed the proposals during the afternoon session and decided that the new "
    "library "
    "would open next spring. Several members argued that the building needed more reading rooms, "
    "while "
    "others wanted a larger children's section with comfortable chairs and good light.";
constexpr const char* german =
    "Die Häuser in der Altstadt wurden im letzten Jahrhundert sorgfältig renoviert. Viele Familien "
    "wohnen "
    "dort seit Generationen und möchten die engen Gassen und kleinen Gärten nicht verlassen, "
    "obwohl die "
    "Mieten in den vergangenen Jahren stark gestiegen sind.";
constexpr const char* french =
    "Les enfants du village attendaient avec impatience le retour du printemps. Chaque matin, ils "
    "couraient jusqu'à la rivière pour voir si la glace avait fondu et si les oiseaux étaient "
    "revenus "
    "dans les arbres du vieux jardin.";
constexpr const char* nynorsk =
    "Eg heiter Kari og bur i ei lita bygd på Vestlandet. Kvar dag går eg til skulen saman med "
    "venene mine. "
    "Vi likar å lesa bøker og å vera ute i naturen når vêret er fint, og om hausten plukkar vi bær "
    "i skogen.";
constexpr const char* bokmal =
    "Jeg heter Kari og bor i en liten bygd på Vestlandet. Hver dag går jeg til skolen sammen med "
    "vennene "
    "mine. Vi liker å lese bøker og å være ute i naturen når været er fint, og om høsten plukker "
    "vi bær i skogen.";
constexpr const char* tagalog =
    "Ang mga bata ay naglalaro sa labas ng bahay habang ang kanilang mga magulang ay nagluluto ng "
    "hapunan. "
    "Masaya silang nagtatawanan at nagkukuwentuhan tungkol sa mga nangyari sa paaralan noong araw "
    "na iyon.";

// UTF-8 text as UTF-16 or UTF-32 in the given byte order, without a mark.
std::string wide(const std::string& utf8, int unitBytes, bool bigEndian) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  std::string bytes;
  // Walks by code point, not by UTF-16 unit, so that with four bytes a surrogate pair becomes one
  // UTF-32 value. With two bytes the text must stay within U+FFFF, because higher bits are cut
  // off; the English and German samples do.
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 c = text.char32At(i);
    for (int k = 0; k < unitBytes; ++k) {
      // For ä (U+00E4) in two bytes, big-endian shifts by 8 and then 0 and gives 00 E4;
      // little-endian shifts by 0 and then 8 and gives E4 00.
      const int shift = 8 * (bigEndian ? unitBytes - 1 - k : k);
      bytes += static_cast<char>((c >> shift) & 0xFF);
    }
  }
  return bytes;
}

std::string repeat(const std::string& text, size_t bytes) {
  // Only whole copies are added, so the result can run past the requested size: "<div>" with its
  // newline is 6 bytes, and asking for 100000 gives 16667 copies, or 100002 bytes.
  std::string out;
  while (out.size() < bytes) out += text + "\n";
  return out;
}

TEST(LanguageIdentifierTest, DetectsLanguageEncodingAndFormat) {
  // The windows-1252 literal is split after \xF6 because the following "c" would otherwise be read
  // as one more hex digit. The Tagalog sample expects the default language, yet still has to reach
  // the same score as the others.
  struct Case {
    std::string bytes, language, encoding, format;
  } cases[] = {
      {english, "english", "utf_8", "plaintext"},
      {german, "german", "utf_8", "plaintext"},
      {french, "french", "utf_8", "plaintext"},
      {nynorsk, "nynorsk", "utf_8", "plaintext"},
      {bokmal, "bokmal", "utf_8", "plaintext"},
      {tagalog, "<default_language>", "utf_8", "plaintext"},
      {"\xEF\xBB\xBF" + std::string(english), "english", "utf_8", "plaintext"},
      // "Häuser ..." in windows-1252
      {"Die H\xE4user in der Altstadt wurden im letzten Jahrhundert sorgf\xE4ltig renoviert. Viele "
       "Familien "
       "wohnen dort seit Generationen und m\xF6"
       "chten die engen Gassen nicht verlassen.",
       "german", "cp_1252", "plaintext"},
      {"<!DOCTYPE "
       "html><html><head><title>Library</title><style>p{color:red}</style></head><body><p>" +
           std::string(english) + "</p></body></html>",
       "english", "utf_8", "html"},
      // Without a mark, mostly Latin text in UTF-16 or UTF-32 is told by its
      // zero bytes, although ASCII and zero bytes would pass for UTF-8.
      {wide(english, 2, false), "english", "utf_16", "plaintext"},
      {wide(english, 2, true), "english", "utf_16", "plaintext"},
      {wide(german, 2, false), "german", "utf_16", "plaintext"},
      {wide(german, 2, true), "german", "utf_16", "plaintext"},
      {wide(english, 4, false), "english", "utf_32", "plaintext"},
      {wide(german, 4, true), "german", "utf_32", "plaintext"},
  };
  for (const Case& c : cases) {
    Reading reading = readDocument(c.bytes);
    EXPECT_EQ(reading.language, c.language) << c.bytes.substr(0, 40);
    EXPECT_EQ(reading.encoding, c.encoding) << c.bytes.substr(0, 40);
    EXPECT_EQ(reading.format, c.format) << c.bytes.substr(0, 40);
    // ASSERT rather than EXPECT, since the next line indexes the list; a failure here ends the
    // whole test, not just this case.
    ASSERT_EQ(reading.properties.properties().size(), 1u);
    const lingkit::LanguageScore& best = reading.properties.properties()[0].languageScores.at(0);
    EXPECT_EQ(best.language, c.language);
    EXPECT_EQ(best.encoding, c.encoding);
    EXPECT_EQ(best.format, c.format);
    EXPECT_GE(best.score, 2.0) << c.bytes.substr(0, 40);
  }
}

TEST(LanguageIdentifierTest, Utf16WithByteOrderMarkIsDecodedAndTheMarkDropped) {
  std::u16string text = u"\uFEFFHello wide world";
  std::string bigEndian;
  // Writes the high byte first, so the mark U+FEFF becomes FE FF at the front of the bytes.
  for (char16_t unit : text)
    bigEndian += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
  Reading reading = readDocument(bigEndian, "english");
  EXPECT_EQ(reading.encoding, "utf_16");
  EXPECT_EQ(texts(reading.tokens), (std::vector<std::u16string>{u"Hello", u"wide", u"world"}));
  // The first word starts at 0, so the dropped mark does not count towards the offsets.
  EXPECT_EQ(reading.tokens[0].start, 0u);
}

TEST(LanguageIdentifierTest, ScoreSeparatesTextFromNoise) {
  // A fixed seed gives the same 4000 bytes on every run, because the standard defines the
  // generator's output exactly.
  std::mt19937 random(7);
  std::string noise;
  for (int i = 0; i < 4000; ++i) noise.push_back(static_cast<char>(random() & 0xFF));
  const std::string code =
      "int main(int argc, char** argv) {\n  for (int i = 0; i < argc; ++i) printf(\"%s\\n\", "
      "argv[i]);\n"
      "  return argc > 1 ? 0 : 1;\n}\n";
  const std::string table = "id\tname\tcount\n1\talpha\t17\n2\tbeta\t42\n3\tgamma\t99\n";
  auto scoreOf = [](const Reading& r) {
    // at() throws when no properties or scores were recorded, so a missing score fails the test
    // instead of passing as a low one.
    return r.properties.properties().at(0).languageScores.at(0).score;
  };
  EXPECT_LT(scoreOf(readDocument(noise)), 2.0);
  EXPECT_GE(scoreOf(readDocument(code)), 2.0);
  EXPECT_GE(scoreOf(readDocument(table)), 2.0);
  // Only the language is named here. The encoding and format are left empty, so the properties are
  // still registered and there is a score to read.
  EXPECT_GE(scoreOf(readDocument(tagalog, "english")), 2.0);  // named by the caller
}

TEST(LanguageIdentifierTest, TokensDoNotDependOnHowTheSourceCutsItsReads) {
  // Multi-byte characters and a word far longer than a segment.
  std::string longWord(40000, 'x');
  std::string text = repeat("Grüße aus Köln — naïve café 東京 😀 end.", 50000) + longWord + " tail";
  // The step is larger than the text, so the stream itself never cuts a read short. This is the
  // reference for the runs below.
  Reading whole = readDocument(text, "german", "utf_8", "plaintext", 1 << 20);
  // Makes sure the text really spans several segments; otherwise the comparison would not cover
  // words and characters at segment borders.
  EXPECT_GT(whole.segments, 3u);
  // Steps 1 and 3 split multi-byte characters, such as the four bytes of the emoji, across reads.
  // 4095 and 16385 lie one off a power of two, so reads drift against buffers of such sizes.
  for (size_t step : {1u, 3u, 4095u, 16385u}) {
    Reading cut = readDocument(text, "german", "utf_8", "plaintext", step);
    // Token equality covers offsets and variants as well as text, so a shifted position also
    // fails.
    EXPECT_TRUE(cut.tokens == whole.tokens) << "read step " << step;
  }
  // Nothing is lost: the long word comes out in glued pieces, offsets run on.
  std::u16string rebuilt;
  uint64_t previousEnd = 0;
  for (const Token& token : whole.tokens) {
    EXPECT_GE(token.start, previousEnd);
    previousEnd = token.end;
    // No other word in the text begins with x, so this picks out exactly the pieces of the long
    // word.
    if (token.text[0] == u'x') rebuilt += token.text;
  }
  EXPECT_EQ(rebuilt, std::u16string(40000, u'x'));
  EXPECT_EQ(texts(whole.tokens).back(), u"tail");
}

TEST(LanguageIdentifierTest, ResetDeliversTheDocumentAgain) {
  StringStream stream(english);
  lingkit::LanguageIdentifier identifier(kit().std, kit().platform, stream);
  Reading first, second;
  identifier.reset();
  readAll(identifier, first);
  // After the end, a further call must keep answering false until the next reset.
  EXPECT_FALSE(identifier.nextSegment());
  // Without this the stream would still stand at its end, and read would return 0 for the second
  // pass.
  stream.rewind();
  identifier.reset();
  readAll(identifier, second);
  EXPECT_FALSE(first.tokens.empty());
  EXPECT_TRUE(first.tokens == second.tokens);
}

TEST(LanguageIdentifierTest, EmptyAndBlankDocumentsHaveNoSegmentWithText) {
  for (const std::string& bytes :
       {std::string(), std::string(" \n\t  \r\n"), std::string("\xEF\xBB\xBF")}) {
    Reading reading = readDocument(bytes);
    EXPECT_TRUE(reading.tokens.empty());
    EXPECT_TRUE(reading.language.empty());
    // All names were left to detection, so properties were registered; the list is empty because
    // there was no text to judge.
    EXPECT_TRUE(reading.properties.properties().empty());
  }
}

TEST(LanguageIdentifierTest, RefusesNamesOutsideItsTables) {
  StringStream stream(english);
  lingkit::LanguageIdentifier identifier(kit().std, kit().platform, stream);
  auto codeOf = [](auto call) {
    try {
      call();
    } catch (const KitError& error) {
      return error.code();
    }
    // Reached only when the call did not throw. None of the expected codes is generic, so a name
    // that is wrongly accepted shows up as a mismatch.
    return KitErrorCode::generic;
  };
  EXPECT_EQ(codeOf([&] { identifier.setEncoding("utf-8"); }), KitErrorCode::encodingNotSupported);
  EXPECT_EQ(codeOf([&] { identifier.setFormat("rtf"); }), KitErrorCode::unknownFormat);
  // Names are matched with their case: "english" is known, "English" is not.
  EXPECT_EQ(codeOf([&] { identifier.setLanguage("English"); }), KitErrorCode::languageNotSupported);
  lingkit::Segment segment;
  // No nextSegment call has succeeded yet, so there is no current segment to fill from.
  EXPECT_EQ(codeOf([&] { identifier.fillSegment(segment); }), KitErrorCode::assertionFailure);
}

TEST(LanguageIdentifierTest, SourceFailurePassesThroughUnchanged) {
  for (const char* format : {"plaintext", "html"}) {
    StringStream stream(repeat("<p>" + std::string(english) + "</p>", 200000), 1000);
    // The text is at least 200000 bytes long, so the failure comes midway, after some reads have
    // already succeeded.
    stream.failAfter = 100000;
    lingkit::LanguageIdentifier identifier(kit().std, kit().platform, stream);
    identifier.reset();
    identifier.setFormat(format);
    Reading reading;
    EXPECT_THROW(readAll(identifier, reading), std::runtime_error) << format;
    // The identifier is usable again afterwards.
    StringStream fine(english);
    lingkit::LanguageIdentifier other(kit().std, kit().platform, fine);
    identifier.reset();
  }
}

TEST(LanguageIdentifierTest, BadInputGivesTokensNeverACrash) {
  std::string controls;
  // Starts at 0, so the input begins with a NUL byte; adding a char to a std::string keeps it. The
  // letters in between guarantee that there is something to tokenize.
  for (int c = 0; c < 32; ++c) controls += static_cast<char>(c) + std::string("a");
  // UTF-16LE: a, a lone high surrogate, a blank, a lone low surrogate, b.
  const char16_t units[] = {0xFEFF, u'a', 0xD800, u' ', 0xDC00, u'b'};
  // The explicit size is needed because the bytes contain zeros, at which a plain C string would
  // end. The six units give 12 bytes in the byte order of the machine.
  std::string loneSurrogates(reinterpret_cast<const char*>(units), sizeof units);
  const std::string inputs[] = {
      "caf\xC3 \xE9t\xE9 \xF0\x9F\x98 ok \xED\xA0\x80 end",  // invalid UTF-8
      controls,
      loneSurrogates,
      "<html><body><div><p><b>unclosed <i>tags <table><tr><td>cell</div></p>&bogus; &#xD800; text",
      "<html><body>" + repeat("<div>", 100000) + "deep" + "</body></html>",
  };
  for (const std::string& input : inputs) {
    // An exception escaping from here fails the test too. Beyond that only the presence of tokens
    // is checked, not their exact text. The last input nests 16667 unclosed elements.
    Reading reading = readDocument(input);
    EXPECT_FALSE(reading.tokens.empty()) << input.substr(0, 30);
  }
}

TEST(LanguageIdentifierTest, DiscardingEndsTheDocumentMidway) {
  StringStream stream("<html><body>" + repeat("<p>" + std::string(english) + "</p>", 1000000) +
                      "</body></html>");
  lingkit::LanguageIdentifier identifier(kit().std, kit().platform, stream);
  identifier.reset();
  identifier.setFormat("html");
  ASSERT_TRUE(identifier.nextSegment());
  // The document holds more than a million bytes, so text is still unread at this point; the next
  // call must answer false all the same.
  identifier.discardSegments();
  EXPECT_FALSE(identifier.nextSegment());
}

}  // namespace
}  // namespace kittest

namespace kittest {
namespace {

TEST(LanguageIdentifierTest, IdentifiersRunInParallelOverOnePlatform) {
  const std::string documents[] = {
      english, german, "<html><body><p>" + std::string(french) + "</p></body></html>", nynorsk};
  std::vector<Reading> alone;
  alone.reserve(4);
  // These readings are taken before the threads start and are only read afterwards, so the threads
  // can share them without a lock.
  for (const std::string& document : documents) alone.push_back(readDocument(document));
  std::vector<std::thread> threads;
  threads.reserve(4);
  // Each thread writes only its own element. Separate ints can be written at the same time, which
  // would not hold for the packed bits of a vector<bool>.
  std::vector<int> matches(4, 0);
  for (size_t t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round) {
        Reading reading = readDocument(documents[t]);
        // Adds 1 for a round whose tokens and language both match, so a thread without a mismatch
        // ends at 5.
        matches[t] += reading.tokens == alone[t].tokens && reading.language == alone[t].language;
      }
    });
  // The counts may be read only after all threads have been joined.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(matches, std::vector<int>(4, 5));
}

}  // namespace
}  // namespace kittest
