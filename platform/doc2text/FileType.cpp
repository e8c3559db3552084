#include "platform/doc2text/FileType.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/doc2text/CompoundFile.h"
#include "platform/doc2text/Failure.h"
#include "platform/doc2text/FormatsModule.h"
#include "platform/doc2text/InputFile.h"

namespace doc2text {
namespace {

constexpr size_t kSniffSize = 8192;

struct Signature {
  std::string_view bytes;
  FileType type;
};

// Byte-order marks, longest first so that UTF-32 wins over UTF-16.
struct ByteOrderMark {
  std::string_view bytes;
  const char* encoding;
};
constexpr std::array<ByteOrderMark, 5> byteOrderMarks{{
    {std::string_view("\xFF\xFE\0\0", 4), "UTF-32LE"},
    {std::string_view("\0\0\xFE\xFF", 4), "UTF-32BE"},
    {"\xEF\xBB\xBF", "UTF-8"},
    {"\xFF\xFE", "UTF-16LE"},
    {"\xFE\xFF", "UTF-16BE"},
}};

// Programs: ELF, Mach-O (both byte orders, 32 and 64 bits, universal).
constexpr std::array<std::string_view, 6> executableMagic{
    "\x7F"
    "ELF",
    "\xFE\xED\xFA\xCE",
    "\xFE\xED\xFA\xCF",
    "\xCE\xFA\xED\xFE",
    "\xCF\xFA\xED\xFE",
    "\xCA\xFE\xBA\xBE"};

constexpr std::string_view kZipMagic("PK\x03\x04", 4);
constexpr std::string_view kCompoundMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Streams of a compound file.
constexpr std::array<Signature, 4> compoundStreams{{
    {"WordDocument", FileType::kWord},
    {"Workbook", FileType::kExcel},
    {"Book", FileType::kExcel},
    {"PowerPoint Document", FileType::kPowerPoint},
}};

// Markup that makes a text an HTML document when it comes first.
constexpr std::array<std::string_view, 4> htmlStarts{"<!doctype html", "<html", "<head", "<body"};

bool startsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// A PE program: "MZ" and a header offset that points at "PE\0\0".
bool isWindowsProgram(InputFile& file, std::string_view head) {
  if (!startsWith(head, "MZ") || head.size() < 0x40) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(head.data()) + 0x3C;
  long long offset = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<long long>(p[3]) << 24);
  return file.readAt(offset, 4) == std::string_view("PE\0\0", 4);
}

FileType compoundType(const std::string& path) {
  std::vector<std::string> entries = compoundFileEntries(path);
  auto has = [&](std::string_view name) {
    return std::find(entries.begin(), entries.end(), name) != entries.end();
  };
  if (has("EncryptedPackage"))
    throw Failure(ExitCode::kEncrypted, "the document is protected by a password");
  if (has("WordDocument") && wordStreamEncrypted(path))
    throw Failure(ExitCode::kEncrypted, "the document is protected by a password");
  for (const Signature& signature : compoundStreams) {
    if (has(signature.bytes)) return signature.type;
  }
  return FileType::kUnknown;
}

// The ASCII letters of the head in lower case, read as the encoding's code
// units, so that UTF-16 markup is seen as well as 8-bit markup.
std::string asciiProjection(std::string_view head, const std::string& encoding) {
  size_t step = 1, offset = 0;
  if (encoding == "UTF-16LE") step = 2;
  if (encoding == "UTF-16BE") step = 2, offset = 1;
  if (encoding == "UTF-32LE") step = 4;
  if (encoding == "UTF-32BE") step = 4, offset = 3;
  std::string projection;
  for (size_t i = offset; i < head.size(); i += step) {
    char c = head[i];
    projection.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return projection;
}

// Text without a byte-order mark in UTF-16: zero bytes in every other place.
std::string zeroPatternEncoding(std::string_view head) {
  size_t even = 0, odd = 0;
  for (size_t i = 0; i < head.size(); ++i) {
    if (head[i] == 0) ++(i % 2 ? odd : even);
  }
  size_t pairs = head.size() / 2;
  if (pairs < 2) return {};
  if (odd * 10 > pairs * 3 && even * 20 < pairs) return "UTF-16LE";
  if (even * 10 > pairs * 3 && odd * 20 < pairs) return "UTF-16BE";
  return {};
}

bool looksLikeHtml(const std::string& projection) {
  size_t first = projection.find_first_not_of(" \t\r\n\f");
  if (first == std::string::npos) return false;
  std::string_view start = std::string_view(projection).substr(first);
  if (startsWith(start, "<?xml") || startsWith(start, "<!--") || startsWith(start, "<!doctype")) {
    return projection.find("<html") != std::string::npos;
  }
  return std::any_of(htmlStarts.begin(), htmlStarts.end(),
                     [&](std::string_view markup) { return startsWith(start, markup); });
}

// Binary data: zero bytes or many control characters in a text without a
// wide encoding.
bool looksBinary(std::string_view head) {
  size_t controls = 0;
  for (unsigned char c : head) {
    if (c == 0) return true;
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1B) ++controls;
  }
  return controls * 20 > head.size();
}

Detection textType(std::string_view head) {
  Detection detection{FileType::kText, {}};
  for (const ByteOrderMark& mark : byteOrderMarks) {
    if (startsWith(head, mark.bytes)) {
      detection.encoding = mark.encoding;
      break;
    }
  }
  if (detection.encoding.empty()) detection.encoding = zeroPatternEncoding(head);
  if (detection.encoding.empty() && looksBinary(head)) return {FileType::kUnknown, {}};
  std::string_view body = head;
  for (const ByteOrderMark& mark : byteOrderMarks) {
    if (startsWith(head, mark.bytes)) {
      body.remove_prefix(mark.bytes.size());
      break;
    }
  }
  if (looksLikeHtml(asciiProjection(body, detection.encoding))) detection.type = FileType::kHtml;
  return detection;
}

}  // namespace

Detection detectFileType(const std::string& path) {
  InputFile file(path);
  std::string head(kSniffSize, '\0');
  head.resize(file.readFully(head.data(), head.size()));
  std::string_view bytes(head);
  if (isWindowsProgram(file, bytes) ||
      std::any_of(executableMagic.begin(), executableMagic.end(),
                  [&](std::string_view magic) { return startsWith(bytes, magic); }))
    throw Failure(ExitCode::kExecutable, "programs are not converted");
  if (startsWith(bytes, kZipMagic)) return {formatsModule().packageType(path), {}};
  if (startsWith(bytes, kCompoundMagic)) return {compoundType(path), {}};
  if (startsWith(bytes, "{\\rtf")) return {FileType::kRtf, {}};
  // Some writers put a few bytes before the PDF header.
  if (bytes.substr(0, 1024).find("%PDF-") != std::string_view::npos) return {FileType::kPdf, {}};
  return textType(bytes);
}

}  // namespace doc2text
