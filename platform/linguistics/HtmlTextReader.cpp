#include "platform/linguistics/HtmlTextReader.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>

namespace lingkit {
namespace {

// Elements whose boundaries do not separate words.
constexpr std::array<std::string_view, 24> inlineElements{
    "a", "abbr", "acronym", "b", "bdi", "bdo",  "big",   "cite", "code",   "dfn",    "em",  "font",
    "i", "kbd",  "mark",    "q", "s",   "samp", "small", "span", "strike", "strong", "sub", "sup"};
constexpr std::array<std::string_view, 4> hiddenElements{"script", "style", "noscript", "template"};

template <size_t N>
bool isOneOf(const std::array<std::string_view, N>& names, const xmlChar* name) {
  const char* text = reinterpret_cast<const char*>(name);
  return std::any_of(names.begin(), names.end(), [&](std::string_view n) {
    return strncasecmp(n.data(), text, n.size()) == 0 && text[n.size()] == 0;
  });
}

// The parse's state; libxml2 hands it to every callback through the
// context's private pointer. No exception may cross libxml2's frames, so
// every callback catches and keeps the first failure for parse() to rethrow.
struct Extraction {
  const HtmlTextReader::Reader& reader;
  const HtmlTextReader::Sink& sink;
  htmlParserCtxtPtr context = nullptr;
  int hiddenDepth = 0;
  bool stopped = false;
  std::exception_ptr failure;

  void emit(std::string_view text) {
    if (stopped || hiddenDepth > 0 || text.empty()) return;
    try {
      if (!sink(text)) stop();
    } catch (...) {
      failure = std::current_exception();
      stop();
    }
  }
  void stop() {
    stopped = true;
    xmlStopParser(context);
  }
};

Extraction& extractionOf(void* context) {
  return *static_cast<Extraction*>(static_cast<htmlParserCtxtPtr>(context)->_private);
}

void onStart(void* context, const xmlChar* name, const xmlChar**) {
  Extraction& e = extractionOf(context);
  if (isOneOf(hiddenElements, name))
    ++e.hiddenDepth;
  else if (!isOneOf(inlineElements, name))
    e.emit("\n");
}

void onEnd(void* context, const xmlChar* name) {
  Extraction& e = extractionOf(context);
  if (isOneOf(hiddenElements, name))
    e.hiddenDepth = std::max(0, e.hiddenDepth - 1);
  else if (!isOneOf(inlineElements, name))
    e.emit("\n");
}

void onText(void* context, const xmlChar* text, int length) {
  extractionOf(context).emit(
      std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(length)));
}

// Script and style bodies arrive as CDATA blocks; other raw text does not.
void onRawText(void*, const xmlChar*, int) {}

int onRead(void* context, char* buffer, int size) {
  Extraction& e = *static_cast<Extraction*>(context);
  if (e.stopped) return 0;
  try {
    return static_cast<int>(e.reader(buffer, static_cast<size_t>(size)));
  } catch (...) {
    e.failure = std::current_exception();
    e.stopped = true;
    return -1;
  }
}

int onClose(void*) { return 0; }

struct ContextDeleter {
  void operator()(htmlParserCtxtPtr context) const { htmlFreeParserCtxt(context); }
};

void dropMessage(void*, const char*, ...) {}
void dropError(void*, xmlErrorPtr) {}

// The parse options keep the context's own reports quiet, but libxml2 sends
// some failures (a character conversion that breaks off, for one) to the
// calling thread's generic and structured handlers without naming a context:
// standard error by default, or whatever the host installed for its own
// parsing. While one parse runs, both handlers of this thread drop every
// message; the host's are put back when it ends.
class QuietHandlers {
 public:
  QuietHandlers()
      : generic(xmlGenericError),
        genericContext(xmlGenericErrorContext),
        structured(xmlStructuredError),
        structuredContext(xmlStructuredErrorContext) {
    xmlSetGenericErrorFunc(nullptr, dropMessage);
    xmlSetStructuredErrorFunc(nullptr, dropError);
  }
  ~QuietHandlers() {
    xmlSetGenericErrorFunc(genericContext, generic);
    xmlSetStructuredErrorFunc(structuredContext, structured);
  }
  QuietHandlers(const QuietHandlers&) = delete;
  QuietHandlers& operator=(const QuietHandlers&) = delete;

 private:
  xmlGenericErrorFunc generic;
  void* genericContext;
  xmlStructuredErrorFunc structured;
  void* structuredContext;
};

void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

constexpr int parseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                             HTML_PARSE_NOWARNING | HTML_PARSE_NODEFDTD | HTML_PARSE_NOIMPLIED;

}  // namespace

void HtmlTextReader::parse(const Reader& reader, const Sink& sink, const std::string& encoding) {
  initialiseOnce();
  std::unique_ptr<htmlParserCtxt, ContextDeleter> context(htmlNewParserCtxt());
  if (!context) throw std::bad_alloc();
  Extraction extraction{reader, sink, nullptr, 0, false, nullptr};
  extraction.context = context.get();
  std::memset(context->sax, 0, sizeof(*context->sax));
  context->sax->startElement = onStart;
  context->sax->endElement = onEnd;
  context->sax->characters = onText;
  context->sax->ignorableWhitespace = onText;
  context->sax->cdataBlock = onRawText;
  context->_private = &extraction;
  const QuietHandlers quiet;
  int options = parseOptions | (encoding.empty() ? 0 : HTML_PARSE_IGNORE_ENC);
  htmlDocPtr document = htmlCtxtReadIO(context.get(), onRead, onClose, &extraction, nullptr,
                                       encoding.empty() ? nullptr : encoding.c_str(), options);
  if (document != nullptr) xmlFreeDoc(document);
  if (extraction.failure) std::rethrow_exception(extraction.failure);
}

}  // namespace lingkit
