/*
 * Picks the reader for a detected file type. Plain text and PDF have readers of their own, while
 * HTML and zipped packages go through the formats module. The remaining types are looked up in a
 * table of converter programs, whose whole output is held in memory and then read as plain text
 * or, for RTF, as HTML.
 */
#include "platform/doc2text/ReaderFactory.h"

#include <array>
#include <vector>

#include "platform/doc2text/Failure.h"
#include "platform/doc2text/FormatsModule.h"
#include "platform/doc2text/HelperProgram.h"
#include "platform/doc2text/MemoryTextReader.h"
#include "platform/doc2text/PdfReader.h"
#include "platform/doc2text/PlainTextReader.h"

namespace doc2text {
namespace {

// 256 MiB, passed to runHelperProgram with each converter run.
constexpr size_t kConverterOutputLimit = size_t{256} << 20;

// The converter programs of the legacy binary formats, with their options
// before the document's path.
struct Converter {
  FileType type;
  const char* program;
  // A null entry is an unused slot and is left out of the argument list.
  std::array<const char*, 3> options;
};
constexpr std::array<Converter, 4> converters{{
    {FileType::kWord, "catdoc", {"-d", "utf-8", "-w"}},
    {FileType::kExcel, "xls2csv", {"-d", "utf-8", "-q0"}},
    {FileType::kPowerPoint, "catppt", {"-d", "utf-8", nullptr}},
    {FileType::kRtf, "unrtf", {"--html", nullptr, nullptr}},
}};

std::string runConverter(const Converter& converter, const std::string& path) {
  std::vector<std::string> arguments;
  for (const char* option : converter.options) {
    if (option != nullptr) arguments.emplace_back(option);
  }
  arguments.push_back(pathArgument(path));
  return runHelperProgram(converter.program, arguments, kConverterOutputLimit);
}

std::unique_ptr<DocumentReader> openConverted(const Converter& converter, const std::string& path) {
  std::string output = runConverter(converter, path);
  // unrtf is run with --html, so its output still needs the HTML reader; the other three
  // converters deliver text that can be handed out directly.
  if (converter.type != FileType::kRtf)
    return std::make_unique<MemoryTextReader>(std::move(output));
  return formatsModule().openHtmlBytes(std::move(output), "UTF-8");
}

}  // namespace

std::unique_ptr<DocumentReader> openReader(const std::string& path, const Detection& detection) {
  switch (detection.type) {
    case FileType::kText:
      return std::make_unique<PlainTextReader>(path, detection.encoding);
    case FileType::kHtml:
      return formatsModule().openHtmlFile(path, detection.encoding);
    case FileType::kPdf:
      return std::make_unique<PdfReader>(path);
    case FileType::kDocx:
    case FileType::kXlsx:
    case FileType::kPptx:
    case FileType::kOdt:
    case FileType::kOds:
    case FileType::kOdp:
      return formatsModule().openPackage(path, detection.type);
    case FileType::kUnknown:
      break;
    // A type without a table entry leaves the loop and reaches the throw below, just as kUnknown
    // does.
    default:
      for (const Converter& converter : converters) {
        if (converter.type == detection.type) return openConverted(converter, path);
      }
  }
  throw Failure(ExitCode::kUnsupported, "unknown document format");
}

}  // namespace doc2text
