#pragma once

#include <cstdint>
#include <string>

namespace doc2text {

// The formats the program tells apart. The numbers are what file
// identification reports: 0, 1 and 2 are fixed by the client (not recognised,
// plain text, HTML); the others only say "doc2text reads this".
enum class FileType : int32_t {
  kUnknown = 0,
  kText = 1,
  kHtml = 2,
  kPdf = 3,
  kRtf = 4,
  kWord = 5,
  kExcel = 6,
  kPowerPoint = 7,
  kDocx = 8,
  kXlsx = 9,
  kPptx = 10,
  kOdt = 11,
  kOds = 12,
  kOdp = 13,
};

struct Detection {
  FileType type = FileType::kUnknown;
  // For text and HTML: the encoding that a byte-order mark or the pattern of
  // zero bytes shows ("UTF-16LE", ...); empty when the content must tell.
  std::string encoding;
};

// Looks at a file's content (never its name) and tells its format. Throws
// Failure: kUnreadable when the path is missing or not a regular file,
// kExecutable for programs, kEncrypted for password-protected Office
// packages, kDamaged for a zip whose directory cannot be read.
Detection detectFileType(const std::string& path);

}  // namespace doc2text
