// The PDF module: text and properties of PDF documents over poppler-cpp.
// Built as a separate shared object under the GPL terms of the PDF library;
// neither of the project's libraries links it.

#include "platform/doc2text/PdfModule.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <array>
#include <ctime>
#include <fstream>
#include <memory>

#include "platform/doc2text/Failure.h"

namespace doc2text {
namespace {

// The end-of-file marker must lie in the last kilobyte of an intact file;
// the PDF library would silently rebuild a truncated one.
constexpr std::streamoff kTrailerWindow = 1024;

struct InfoKey {
  const char* key;
  PropertyId id;
};
constexpr std::array<InfoKey, 4> textKeys{{
    {"Title", PropertyId::kTitle},
    {"Subject", PropertyId::kSubject},
    {"Author", PropertyId::kAuthor},
    {"Keywords", PropertyId::kKeywords},
}};
constexpr std::array<InfoKey, 2> dateKeys{{
    {"CreationDate", PropertyId::kCreated},
    {"ModDate", PropertyId::kModified},
}};

void quiet(const std::string&, void*) {}

bool hasTrailer(const char* path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::streamoff size = in.tellg();
  if (size <= 0) return false;
  std::streamoff start = size > kTrailerWindow ? size - kTrailerWindow : 0;
  std::string tail(static_cast<size_t>(size - start), '\0');
  in.seekg(start);
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  return tail.find("%%EOF") != std::string::npos;
}

std::string utf8(const poppler::ustring& text) {
  poppler::byte_array bytes = text.to_utf8();
  return std::string(bytes.begin(), bytes.end());
}

std::string isoDate(time_t time) {
  std::tm parts{};
  gmtime_r(&time, &parts);
  std::array<char, 32> buffer{};
  size_t length = std::strftime(buffer.data(), buffer.size(), "%Y-%m-%dT%H:%M:%SZ", &parts);
  return std::string(buffer.data(), length);
}

void* open(const char* path, int* code, std::string* message) {
  poppler::set_debug_error_function(quiet, nullptr);
  auto fail = [&](ExitCode why, const char* text) -> void* {
    *code = static_cast<int>(why);
    *message = text;
    return nullptr;
  };
  if (!hasTrailer(path)) return fail(ExitCode::kDamaged, "truncated PDF file");
  std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path));
  if (!document) return fail(ExitCode::kDamaged, "damaged PDF file");
  if (document->is_locked()) return fail(ExitCode::kEncrypted, "the PDF needs a password");
  return document.release();
}

poppler::document* asDocument(void* document) { return static_cast<poppler::document*>(document); }

int pageCount(void* document) { return asDocument(document)->pages(); }

void pageText(void* document, int index, std::string* out) {
  std::unique_ptr<poppler::page> page(asDocument(document)->create_page(index));
  if (page) *out += utf8(page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout));
}

void properties(void* document, Properties* out) {
  poppler::document* pdf = asDocument(document);
  for (const InfoKey& key : textKeys) {
    std::string value = utf8(pdf->info_key(key.key));
    if (value.find_first_not_of(" \t\r\n") != std::string::npos) out->push_back({key.id, value});
  }
  for (const InfoKey& key : dateKeys) {
    time_t time = pdf->info_date_t(key.key);
    if (time > 0) out->push_back({key.id, isoDate(time)});
  }
}

void close(void* document) { std::unique_ptr<poppler::document> owned(asDocument(document)); }

constexpr PdfModuleApi api{open, pageCount, pageText, properties, close};

}  // namespace
}  // namespace doc2text

extern "C" __attribute__((visibility("default"))) const doc2text::PdfModuleApi*
doc2text_pdf_module() {
  return &doc2text::api;
}
