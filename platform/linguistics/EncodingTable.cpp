#include "platform/linguistics/EncodingTable.h"

#include <uchardet/uchardet.h>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/linguistics/KitError.h"

namespace lingkit {
namespace {

using namespace std::string_view_literals;

struct Pair {
  std::string_view name;
  std::string_view charset;
};

// Kit names and the character sets that read them. Unicode encodings without
// a byte-order mark are little-endian.
constexpr std::array<Pair, 22> kitEncodings{{
    {"utf_8", "UTF-8"},           {"utf_16", "UTF-16LE"},       {"ucs_2", "UTF-16LE"},
    {"ucs_4", "UTF-32LE"},        {"cp_1252", "windows-1252"},  {"euc_cn", "EUC-CN"},
    {"euc_jp", "EUC-JP"},         {"euc_kr", "EUC-KR"},         {"big5", "Big5"},
    {"shift_jis", "Shift_JIS"},   {"cp_1250", "windows-1250"},  {"cp_1251", "windows-1251"},
    {"cp_1253", "windows-1253"},  {"cp_1256", "windows-1256"},  {"koi8_r", "KOI8-R"},
    {"iso_8859_5", "ISO-8859-5"}, {"iso_8859_6", "ISO-8859-6"}, {"iso_8859_9", "ISO-8859-9"},
    {"gb_18030", "GB18030"},      {"iso_8859_2", "ISO-8859-2"}, {"tis_620", "TIS-620"},
    {"utf_32", "UTF-32LE"},
}};

// Names that the detectors report, and the kit name for each.
constexpr std::array<Pair, 36> detectorNames{{
    {"ASCII", "utf_8"},
    {"UTF-8", "utf_8"},
    {"UTF-16", "utf_16"},
    {"UTF-16LE", "utf_16"},
    {"UTF-16BE", "utf_16"},
    {"UTF-32", "utf_32"},
    {"UTF-32LE", "utf_32"},
    {"UTF-32BE", "utf_32"},
    {"WINDOWS-1252", "cp_1252"},
    {"ISO-8859-1", "cp_1252"},
    {"ISO-8859-15", "cp_1252"},
    {"EUC-CN", "euc_cn"},
    {"GB2312", "euc_cn"},
    {"GB18030", "gb_18030"},
    {"EUC-JP", "euc_jp"},
    {"EUC-KR", "euc_kr"},
    {"UHC", "euc_kr"},
    {"BIG5", "big5"},
    {"SHIFT_JIS", "shift_jis"},
    {"WINDOWS-1250", "cp_1250"},
    {"WINDOWS-1251", "cp_1251"},
    {"WINDOWS-1253", "cp_1253"},
    {"ISO-8859-7", "cp_1253"},
    {"WINDOWS-1256", "cp_1256"},
    {"KOI8-R", "koi8_r"},
    {"ISO-8859-5", "iso_8859_5"},
    {"ISO-8859-6", "iso_8859_6"},
    {"ISO-8859-9", "iso_8859_9"},
    {"WINDOWS-1254", "iso_8859_9"},
    {"ISO-8859-2", "iso_8859_2"},
    {"TIS-620", "tis_620"},
    {"ISO-8859-11", "tis_620"},
    {"WINDOWS-874", "tis_620"},
    {"IBM852", "cp_1250"},
    {"MAC-CENTRALEUROPE", "cp_1250"},
    {"ISO-8859-16", "iso_8859_2"},
}};

struct Mark {
  std::string_view bytes;
  std::string_view name;
  std::string_view charset;
};

// Longest first, so that UTF-32LE is not taken for UTF-16LE.
constexpr std::array<Mark, 5> byteOrderMarks{{
    {"\xFF\xFE\x00\x00"sv, "utf_32", "UTF-32LE"},
    {"\x00\x00\xFE\xFF"sv, "utf_32", "UTF-32BE"},
    {"\xEF\xBB\xBF"sv, "utf_8", "UTF-8"},
    {"\xFF\xFE"sv, "utf_16", "UTF-16LE"},
    {"\xFE\xFF"sv, "utf_16", "UTF-16BE"},
}};

// Mostly Latin text in UTF-16 or UTF-32 without a mark: each unit holds its
// character in one byte and zeros in the others. UTF-32 first, whose units
// would also pass for UTF-16 with every other character empty.
struct ZeroPattern {
  size_t unitBytes;
  size_t textByte;
  std::string_view name;
  std::string_view charset;
};

constexpr std::array<ZeroPattern, 4> zeroPatterns{{
    {4, 0, "utf_32", "UTF-32LE"},
    {4, 3, "utf_32", "UTF-32BE"},
    {2, 0, "utf_16", "UTF-16LE"},
    {2, 1, "utf_16", "UTF-16BE"},
}};

bool fitsUnit(std::string_view unit, size_t textByte) {
  for (size_t k = 0; k < unit.size(); ++k)
    if ((unit[k] == '\0') != (k != textByte)) return false;
  return true;
}

// More than half of the units must fit: ASCII and UTF-8 text has no zero
// bytes, and the scattered zeros of binary data fit no pattern so often.
bool fitsPattern(std::string_view bytes, const ZeroPattern& pattern) {
  const size_t units = bytes.size() / pattern.unitBytes;
  size_t fitting = 0;
  for (size_t i = 0; i < units; ++i)
    if (fitsUnit(bytes.substr(i * pattern.unitBytes, pattern.unitBytes), pattern.textByte))
      ++fitting;
  return units > 0 && fitting * 2 > units;
}

const ZeroPattern* zeroPatternOf(std::string_view start) {
  for (const ZeroPattern& pattern : zeroPatterns)
    if (fitsPattern(start, pattern)) return &pattern;
  return nullptr;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

const Mark* markOf(std::string_view start) {
  for (const Mark& mark : byteOrderMarks)
    if (startsWith(start, mark.bytes)) return &mark;
  return nullptr;
}

bool isUnicodeName(std::string_view name) {
  return startsWith(name, "utf_") || startsWith(name, "ucs_");
}

// Valid UTF-8, allowing a character cut off at the end of an incomplete start.
bool isUtf8(std::string_view bytes, bool complete) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || c > 0xF4) return false;
    if (i + length > n) return !complete;
    for (size_t k = 1; k < length; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    unsigned char second = p[i + 1];
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) ||
        (c == 0xF0 && second < 0x90) || (c == 0xF4 && second > 0x8F))
      return false;
    i += length;
  }
  return true;
}

// Without a byte-order mark, UTF-16 and UTF-32 are believed only when the
// zero bytes of mostly Latin text are there: statistical detectors take
// random bytes for them.
bool plausible(std::string_view name, std::string_view bytes) {
  if (!isUnicodeName(name) || name == "utf_8") return true;
  size_t zeros = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\0'));
  return zeros * 5 >= bytes.size();
}

std::string_view uchardetGuess(std::string_view bytes, std::string& storage) {
  std::unique_ptr<uchardet, void (*)(uchardet_t)> detector(uchardet_new(), uchardet_delete);
  if (!detector || uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0) return {};
  uchardet_data_end(detector.get());
  storage = uchardet_get_charset(detector.get());
  return EncodingTable::nameOfCharset(storage);
}

std::string_view icuGuess(std::string_view bytes) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCharsetDetector, void (*)(UCharsetDetector*)> detector(ucsdet_open(&status),
                                                                          ucsdet_close);
  if (U_FAILURE(status)) return {};
  ucsdet_setText(detector.get(), bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  const UCharsetMatch* match = ucsdet_detect(detector.get(), &status);
  if (U_FAILURE(status) || match == nullptr) return {};
  const char* name = ucsdet_getName(match, &status);
  return U_FAILURE(status) || name == nullptr ? std::string_view()
                                              : EncodingTable::nameOfCharset(name);
}

EncodingChoice choiceOf(std::string_view name) {
  return EncodingChoice{std::string(name), EncodingTable::charsetOf(name)};
}

EncodingChoice choiceOfMark(const Mark& mark) {
  return EncodingChoice{std::string(mark.name), std::string(mark.charset), mark.bytes.size(), true};
}

}  // namespace

std::string EncodingTable::charsetOf(std::string_view name) {
  for (const Pair& pair : kitEncodings)
    if (pair.name == name) return std::string(pair.charset);
  throw KitError(KitErrorCode::encodingNotSupported,
                 "encoding not supported: " + std::string(name));
}

std::string_view EncodingTable::nameOfCharset(std::string_view charset) {
  for (const Pair& pair : detectorNames)
    if (std::equal(pair.name.begin(), pair.name.end(), charset.begin(), charset.end(),
                   [](char a, char b) { return a == (b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b); }))
      return pair.charset;
  return {};
}

EncodingChoice EncodingTable::given(std::string_view name, std::string_view start) {
  EncodingChoice choice = choiceOf(name);
  const Mark* mark = markOf(start);
  // The mark decides between the byte orders of the family the caller named.
  if (mark != nullptr && isUnicodeName(name) && (mark->name == "utf_8") == (name == "utf_8")) {
    EncodingChoice marked = choiceOfMark(*mark);
    marked.name = choice.name;
    return marked;
  }
  return choice;
}

EncodingChoice EncodingTable::detect(std::string_view start, bool complete) {
  if (const Mark* mark = markOf(start)) return choiceOfMark(*mark);
  // Before the test for UTF-8, which ASCII and zero bytes would pass.
  if (const ZeroPattern* pattern = zeroPatternOf(start))
    return EncodingChoice{std::string(pattern->name), std::string(pattern->charset)};
  if (isUtf8(start, complete)) return choiceOf("utf_8");
  std::string storage;
  std::string_view name = uchardetGuess(start, storage);
  if (!plausible(name, start)) name = {};
  if (name.empty()) name = icuGuess(start);
  if (!plausible(name, start)) name = {};
  if (name.empty() || name == "utf_8")
    name = "cp_1252";  // the bytes were checked: they are no UTF-8
  return choiceOf(name);
}

}  // namespace lingkit
