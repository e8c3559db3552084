/*
 * Maps language, encoding and format values to their names and back, using the enum value as table
 * index, and converts, lower-cases and classifies token text. The constructor opens the converter
 * and then runs the setters; setLanguage also derives the locale, which toLower reads later. Text
 * goes from UTF-8 to UTF-16 through a static helper and back through the object's single
 * converter, whose state is shared by the calls on that object. The punctuation tests end in
 * isPunctuationCodePoint, which answers ASCII from a table and asks ICU about the rest.
 */
#include "capi/util/CQXTokenizerConfig.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <array>
#include <cstring>
#include <string_view>

#include "capi/base/EQXAPIException.h"

namespace {

using Config = CQXTokenizerConfig;

// One language: the tokenizer kind that handles it, and the code and name it is found by. The row
// holds no language value, so its position alone ties it to the enum.
struct LanguageRow {
  Config::TokenizerKind kind;
  const char* code;
  const char* name;
};

constexpr Config::TokenizerKind ICU = Config::ICU_TOKENIZER;
constexpr Config::TokenizerKind KIT = Config::INXIGHT_TOKENIZER;

// Indexed by language value.
constexpr LanguageRow kLanguages[] = {
    {ICU, "zz", "<unknown_language>"},
    {ICU, "--", "<default_language>"},
    {KIT, "zh_cn", "simplified-chinese"},
    {KIT, "zh_tw", "traditional-chinese"},
    {KIT, "cs", "czech"},
    {KIT, "da", "danish"},
    {KIT, "nl", "dutch"},
    {KIT, "en", "english"},
    {KIT, "fi", "finnish"},
    {KIT, "fr", "french"},
    {KIT, "de", "german"},
    {KIT, "el", "greek"},
    {ICU, "he", "hebrew"},
    {ICU, "iw", "hebrew"},
    {KIT, "hu", "hungarian"},
    {KIT, "it", "italian"},
    {KIT, "ja", "japanese"},
    {KIT, "ko", "korean"},
    {KIT, "nb", "bokmal"},
    {KIT, "nn", "nynorsk"},
    {KIT, "pl", "polish"},
    {KIT, "pt", "portuguese"},
    {KIT, "ru", "russian"},
    {KIT, "es", "spanish"},
    {KIT, "sv", "swedish"},
    {ICU, "af", "afrikaans"},
    {ICU, "sq", "albanian"},
    {ICU, "ar", "arabic"},
    {ICU, "eu", "basque"},
    {ICU, "be", "belarusian"},
    {ICU, "bn", "bengali"},
    {ICU, "bg", "bulgarian"},
    {ICU, "ca", "catalan"},
    {ICU, "kw", "cornish"},
    {ICU, "hr", "croatian"},
    {ICU, "eo", "esperanto"},
    {ICU, "et", "estonian"},
    {ICU, "fo", "faeroese"},
    {ICU, "gl", "gallegan"},
    {ICU, "hi", "hindi"},
    {ICU, "is", "icelandic"},
    {ICU, "id", "indonesian"},
    {ICU, "ga", "irish"},
    {ICU, "kl", "kalaallisut"},
    {ICU, "kok", "konkani"},
    {ICU, "lv", "latvian"},
    {ICU, "lt", "lithuanian"},
    {ICU, "mk", "macedonian"},
    {ICU, "mt", "maltese"},
    {ICU, "gv", "manx"},
    {ICU, "mr", "marathi"},
    {ICU, "fa", "persian"},
    {ICU, "ro", "romanian"},
    {ICU, "sr", "serbian"},
    {ICU, "sh", "serbo-croatian"},
    {ICU, "sk", "slovak"},
    {ICU, "sl", "slovenian"},
    {ICU, "sw", "swahili"},
    {ICU, "ta", "tamil"},
    {ICU, "te", "telugu"},
    {ICU, "th", "thai"},
    {KIT, "tr", "turkish"},
    {ICU, "uk", "ukranian"},
    {ICU, "vi", "vietnamese"},
    {Config::END_OF_TABLE, "<>", "<last_language>"},
};
// A language added to the enum without a row stops the build here. Only the count is checked; rows
// in the wrong order still compile.
static_assert(std::size(kLanguages) == Config::LAST_LANGUAGE + 1);

// Indexed by encoding value.
constexpr const char* kEncodings[] = {
    "<unknown_encoding>",
    "utf_8",
    "utf_16",
    "ucs_2",
    "ucs_4",
    "cp_1252",
    "euc_cn",
    "euc_jp",
    "euc_kr",
    "big5",
    "shift_jis",
    "cp_1250",
    "cp_1251",
    "cp_1253",
    "cp_1256",
    "koi8_r",
    "iso_8859_5",
    "iso_8859_6",
    "iso_8859_9",
    "gb_18030",
    "iso_8859_2",
    "tis_620",
    "utf_32",
    "<last_encoding>",
};
static_assert(std::size(kEncodings) == Config::LAST_ENCODING + 1);

// Indexed by format value.
constexpr const char* kFormats[] = {"<unknown_format>", "plaintext", "html", "<last_format>"};
static_assert(std::size(kFormats) == Config::LAST_FORMAT + 1);

// Bounds test before a table is indexed. The end row counts as inside: language 64 yields the code
// "<>", while 65 or -1 is refused.
template <typename Value>
bool inTable(Value value, Value last) {
  return value >= 0 && value <= last;
}

// The row whose column equals text, among the rows before the end row.
template <typename Column>
int findRow(std::string_view text, Column column, int rows) {
  // The first match wins. "hebrew" stands in rows 12 and 13, so the name gives 12, and 13 is
  // reached only through its code "iw". Callers pass the LAST_ value as rows, which keeps the end
  // marker from being found.
  for (int row = 0; row < rows; ++row) {
    if (text == column(row)) return row;
  }
  return -1;
}

int findLanguageByCode(std::string_view code) {
  return findRow(code, [](int row) { return kLanguages[row].code; }, Config::LAST_LANGUAGE);
}

int findLanguageByName(std::string_view name) {
  return findRow(name, [](int row) { return kLanguages[row].name; }, Config::LAST_LANGUAGE);
}

struct LocaleOverride {
  Config::Language language;
  const char* locale;
};
// Locale names that replace the table code; without the first row, "--" would be handed to ICU as
// a locale name.
constexpr LocaleOverride kLocaleOverrides[] = {
    {Config::DEFAULT_LANGUAGE, "en"},
    {Config::SIMPLIFIED_CHINESE, "zh_CN"},
    {Config::TRADITIONAL_CHINESE, "zh_TW"},
};

}  // namespace

CQXTokenizerConfig::CQXTokenizerConfig(Language language, Encoding encoding, Format format) {
  // ICU functions return at once when the status passed in already holds a failure, so it must
  // start as U_ZERO_ERROR.
  UErrorCode status = U_ZERO_ERROR;
  converter.reset(ucnv_open("utf-8", &status));
  if (U_FAILURE(status) || !converter) {
    throw EQXTokenizerException("CQXTokenizerConfig initialization of utf-8 converter failed");
  }
  setEncoding(encoding);
  setLanguage(language);
  setFormat(format);
}

CQXTokenizerConfig::~CQXTokenizerConfig() = default;

void CQXTokenizerConfig::setLanguage(Language newLanguage) {
  language = newLanguage;
  if (language == UNKNOWN_LANGUAGE) {
    // Until a language is set, lower-casing follows the process default locale and can differ
    // between machines.
    locale = icu::Locale::getDefault();
    return;
  }
  for (const LocaleOverride& override : kLocaleOverrides) {
    if (override.language == language) {
      locale = icu::Locale(override.locale);
      return;
    }
  }
  locale = icu::Locale(getLanguageCode(language));
}

CQXTokenizerConfig::TokenizerKind CQXTokenizerConfig::getTokenizerKind() const {
  if (forceICU) return ICU_TOKENIZER;
  return inTable(language, LAST_LANGUAGE) ? kLanguages[language].kind : END_OF_TABLE;
}

bool CQXTokenizerConfig::usesInxight() const {
  // Row 0 is of the ICU kind, so the row's kind alone would send text of unknown language to ICU.
  // The separate test sends it to the kit.
  return !forceICU && (language == UNKNOWN_LANGUAGE || getTokenizerKind() == INXIGHT_TOKENIZER);
}

const char* CQXTokenizerConfig::getLanguageCode(Language language) {
  return inTable(language, LAST_LANGUAGE) ? kLanguages[language].code : "";
}

const char* CQXTokenizerConfig::getLanguageName(Language language) {
  return inTable(language, LAST_LANGUAGE) ? kLanguages[language].name : "";
}

const char* CQXTokenizerConfig::getEncodingName(Encoding encoding) {
  return inTable(encoding, LAST_ENCODING) ? kEncodings[encoding] : "";
}

const char* CQXTokenizerConfig::getFormatName(Format format) {
  return inTable(format, LAST_FORMAT) ? kFormats[format] : "";
}

CQXTokenizerConfig::Language CQXTokenizerConfig::getLanguageFromCode(
    const BRSearchUtil::String& code) {
  // Passing the length test is not enough: only the two Chinese rows have five-character codes, so
  // "en_us" gets past it and fails in the lookup, while "ZH_CN" is lower-cased and gives 2.
  if (code.getLength() != 2 && code.getLength() != 5) {
    throw EQXIllegalArgumentException(
        "Language code must be a 2 character ISO639 code or a language code plus a country code, "
        "separated by underscore. Code was " +
        code);
  }
  const int row = findLanguageByCode(std::string_view(code.toLower(), code.getLength()));
  if (row < 0) throw EQXIllegalArgumentException("Unsupported language code " + code);
  return static_cast<Language>(row);
}

CQXTokenizerConfig::Language CQXTokenizerConfig::languageFromString(const char* text) {
  const std::string_view wanted(text);
  // Two characters are tried as a code first, then as a name: "en" and "english" both give 7, "EN"
  // throws. The text must not be null, since its length is measured.
  int row = wanted.size() == 2 ? findLanguageByCode(wanted) : -1;
  if (row < 0) row = findLanguageByName(wanted);
  if (row < 0) throw EQXTokenizerException(BRSearchUtil::String("unsupported language: ") + text);
  return static_cast<Language>(row);
}

CQXTokenizerConfig::Encoding CQXTokenizerConfig::encodingFromName(const char* name) {
  // The spelling must match exactly: "utf_8" gives 1, "utf-8" throws. "<unknown_encoding>" is row
  // 0 and is accepted.
  const int row = findRow(name, [](int row) { return kEncodings[row]; }, LAST_ENCODING);
  if (row < 0) throw EQXTokenizerException(BRSearchUtil::String("unsupported encoding: ") + name);
  return static_cast<Encoding>(row);
}

CQXTokenizerConfig::Format CQXTokenizerConfig::formatFromName(const char* name) {
  const int row = findRow(name, [](int row) { return kFormats[row]; }, LAST_FORMAT);
  if (row < 0) throw EQXTokenizerException(BRSearchUtil::String("unsupported format: ") + name);
  return static_cast<Format>(row);
}

void CQXTokenizerConfig::utf8ToUnicode(const BRSearchUtil::String& text, icu::UnicodeString& out) {
  // Malformed UTF-8 does not throw; ICU puts U+FFFD in its place.
  out = icu::UnicodeString(static_cast<const char*>(text), static_cast<int32_t>(text.getLength()),
                           "utf-8");
}

void CQXTokenizerConfig::unicodeToUtf8(const icu::UnicodeString& text, BRSearchUtil::String& out,
                                       bool append) {
  unicodeToUtf8(text.getBuffer(), text.length(), out, append);
}

void CQXTokenizerConfig::unicodeToUtf8(const UChar* text, int32_t length, BRSearchUtil::String& out,
                                       bool append) {
  const unsigned start = append ? out.getLength() : 0;
  // Three bytes per unit suffice for UTF-8, substitutions included; the loop
  // still copes with a converter that asks for more.
  unsigned room = static_cast<unsigned>(length) * 3 + 4;
  // Clears what an earlier conversion left behind. It must stay outside the loop: after an
  // overflow the converter holds bytes that the next round still has to write.
  ucnv_reset(converter.get());
  const UChar* source = text;
  const UChar* sourceLimit = text + length;
  unsigned written = start;
  for (;;) {
    // Growing may move the buffer, so target is computed afresh from written in each round. Two
    // units starting at 0 get 2 * 3 + 4 = 10 bytes of room.
    out.setLength(written + room);
    char* target = static_cast<char*>(out) + written;
    char* targetLimit = target + room;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(converter.get(), &target, targetLimit, &source, sourceLimit, nullptr, true,
                     &status);
    written = static_cast<unsigned>(target - static_cast<char*>(out));
    // ICU has advanced source past the units it consumed, so the next round goes on from there
    // with as much room again.
    if (status == U_BUFFER_OVERFLOW_ERROR) continue;
    // The text is cut to its real length before the status is tested, so after a throw out holds
    // the part converted so far.
    out.setLength(written);
    out[written] = 0;
    if (U_FAILURE(status)) throw EQXTokenizerException("unicode to utf-8 conversion failed");
    return;
  }
}

bool CQXTokenizerConfig::toLower(const BRSearchUtil::String& text, BRSearchUtil::String& lowered) {
  icu::UnicodeString unicode;
  utf8ToUnicode(text, unicode);
  unicode.toLower(locale);
  BRSearchUtil::String result;
  unicodeToUtf8(unicode, result, false);
  lowered = result;
  // Compares bytes, not case: malformed input also answers true, because the round trip turned it
  // into U+FFFD. With a Turkish locale "I" becomes a dotless i of two bytes, so the length can
  // change too.
  return !(std::string_view(lowered, lowered.getLength()) ==
           std::string_view(text, text.getLength()));
}

namespace {

// The same answers as the ICU properties, for the code points of most text.
constexpr bool asciiPunctuation(int c) {
  // Punctuation is whatever remains, so "_", "$" and control characters such as NUL count as well;
  // tab to carriage return are white space.
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  const bool digit = c >= '0' && c <= '9';
  const bool space = c == ' ' || (c >= '\t' && c <= '\r');
  return !letter && !digit && !space;
}

// Filled at compile time, so a lookup costs one array read.
constexpr auto kAsciiPunctuation = [] {
  std::array<bool, 128> table{};
  for (int c = 0; c < 128; ++c) table[c] = asciiPunctuation(c);
  return table;
}();

}  // namespace

bool CQXTokenizerConfig::isPunctuationCodePoint(UChar32 c) {
  // The lower bound keeps a negative value from indexing the table. Beyond ASCII, symbols and
  // combining marks such as U+0301 also count as punctuation.
  if (c >= 0 && c < 128) return kAsciiPunctuation[c];
  return !u_isalpha(c) && !u_isdigit(c) && !u_isUWhiteSpace(c);
}

bool CQXTokenizerConfig::isPunctuation(const UChar* text, int32_t length) {
  // One code point takes at most two UTF-16 units, so longer tokens are refused without decoding;
  // the test for zero protects the read below.
  if (length <= 0 || length > 2) return false;
  UChar32 c;
  int32_t offset = 0;
  U16_NEXT(text, offset, length, c);
  // Two units pass only as a surrogate pair: for "--" the offset stops at 1 and the answer is
  // false, while for U+1F600 it reaches 2.
  return offset == length && isPunctuationCodePoint(c);
}

bool CQXTokenizerConfig::isPunctuation(const icu::UnicodeString& token) {
  return isPunctuation(token.getBuffer(), token.length());
}

bool CQXTokenizerConfig::isPunctuation(const BRSearchUtil::String& token) {
  icu::UnicodeString unicode;
  // Needed because the length limit counts UTF-16 units: an em dash is three bytes in UTF-8 but
  // one unit here.
  utf8ToUnicode(token, unicode);
  return isPunctuation(unicode);
}
