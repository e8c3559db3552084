/*
 * Streams the text of an HTML document through HtmlPump and collects its properties in a separate
 * libxml2 pass over the head. The constructor reads a first sample to settle the encoding that
 * both passes then use. Every pass opens a source of its own from the factory, so each starts at
 * the first byte and properties() does not disturb the position of next().
 */
#include "platform/doc2text/markup/HtmlReader.h"

#include <libxml/HTMLparser.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/doc2text/InputFile.h"
#include "platform/doc2text/TextEncoding.h"
#include "platform/linguistics/HtmlPump.h"

namespace doc2text {
namespace {

constexpr size_t kHeadSize = 8192;

// Two names may map to one property; properties() then keeps a single entry for it.
struct MetaName {
  const char* name;
  PropertyId id;
};
constexpr std::array<MetaName, 5> metaNames{{
    {"author", PropertyId::kAuthor},
    {"description", PropertyId::kSubject},
    {"subject", PropertyId::kSubject},
    {"keywords", PropertyId::kKeywords},
    {"dc.title", PropertyId::kTitle},
}};

const char* text(const xmlChar* value) { return reinterpret_cast<const char*>(value); }

// The state of the properties pass; no exception may cross libxml2's frames
// and none is raised here.
struct Collector {
  htmlParserCtxtPtr context = nullptr;
  bool inTitle = false;
  std::string title;
  Properties meta;
};

// libxml2 hands the parser context to the callbacks, and properties() has stored the collector in
// its _private field before parsing starts.
Collector& collectorOf(void* context) {
  return *static_cast<Collector*>(static_cast<htmlParserCtxtPtr>(context)->_private);
}

void onStart(void* context, const xmlChar* name, const xmlChar** attributes) {
  Collector& c = collectorOf(context);
  if (strcasecmp(text(name), "title") == 0) c.inTitle = true;
  // The properties sit in the head, so parsing ends here instead of running through the whole
  // document. onEnd does the same at the end of the head, whichever comes first.
  if (strcasecmp(text(name), "body") == 0) xmlStopParser(c.context);
  if (strcasecmp(text(name), "meta") != 0 || attributes == nullptr) return;
  const char* metaName = nullptr;
  const char* content = nullptr;
  // Names and values alternate in the array, so the index moves by two.
  for (size_t i = 0; attributes[i] != nullptr && attributes[i + 1] != nullptr; i += 2) {
    if (strcasecmp(text(attributes[i]), "name") == 0) metaName = text(attributes[i + 1]);
    if (strcasecmp(text(attributes[i]), "content") == 0) content = text(attributes[i + 1]);
  }
  if (metaName == nullptr || content == nullptr) return;
  for (const MetaName& entry : metaNames) {
    if (strcasecmp(entry.name, metaName) == 0) addProperty(c.meta, entry.id, content);
  }
}

void onEnd(void* context, const xmlChar* name) {
  Collector& c = collectorOf(context);
  if (strcasecmp(text(name), "title") == 0) c.inTitle = false;
  if (strcasecmp(text(name), "head") == 0) xmlStopParser(c.context);
}

void onText(void* context, const xmlChar* characters, int length) {
  Collector& c = collectorOf(context);
  // The parser may deliver one title in several calls, hence the append.
  if (c.inTitle) c.title.append(text(characters), static_cast<size_t>(length));
}

struct ReadState {
  HtmlReader::Source source;
  // Carries an exception from onRead across libxml2's C frames to properties(), which throws it
  // again.
  std::exception_ptr failure;
};

int onRead(void* context, char* buffer, int size) {
  auto* state = static_cast<ReadState*>(context);
  try {
    return static_cast<int>(state->source(buffer, static_cast<size_t>(size)));
  } catch (...) {
    state->failure = std::current_exception();
    // A negative count tells libxml2 that reading failed, so that it stops asking for data.
    return -1;
  }
}

int onClose(void*) { return 0; }

struct ContextDeleter {
  void operator()(htmlParserCtxtPtr context) const { htmlFreeParserCtxt(context); }
};

// NOIMPLIED matters for the early stop: a body element added by the parser itself would reach
// onStart like a real one and end the pass too soon.
constexpr int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                              HTML_PARSE_NOWARNING | HTML_PARSE_NODEFDTD | HTML_PARSE_NOIMPLIED;

bool hasByteOrderMark(const std::string& head) {
  return head.rfind("\xEF\xBB\xBF", 0) == 0 || head.rfind("\xFF\xFE", 0) == 0 ||
         head.rfind("\xFE\xFF", 0) == 0;
}

}  // namespace

HtmlReader::HtmlReader(SourceFactory open, std::string encoding)
    : open_(std::move(open)), encoding_(std::move(encoding)) {
  Source source = open_();
  std::string head(kHeadSize, '\0');
  size_t filled = 0;
  // A source may return fewer bytes than asked for, so only a count of 0 ends the sample. A
  // document shorter than the sample leaves head at its true size.
  while (filled < head.size()) {
    size_t count = source(head.data() + filled, head.size() - filled);
    if (count == 0) break;
    filled += count;
  }
  head.resize(filled);
  // From here on an empty encoding_ means that the parser is to find the character set itself.
  encoding_ = chooseEncoding(head, encoding_);
}

HtmlReader::~HtmlReader() = default;

// The order of the tests is the order of precedence. The search for "charset" is a plain text
// search in the sample, so the word counts wherever it stands, and a declaration after the sample
// is not seen.
std::string HtmlReader::chooseEncoding(const std::string& head, const std::string& given) {
  if (hasByteOrderMark(head)) return {};
  if (!given.empty()) return given;
  std::string lower(head);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    // Lowers ASCII letters only, whatever the locale: A is 0x41 and becomes 0x61, while bytes of
    // other characters stay as they are.
    return static_cast<char>(c | (c >= 'A' && c <= 'Z' ? 0x20 : 0));
  });
  if (lower.find("charset") != std::string::npos) return {};
  return guessEncoding(head);
}

bool HtmlReader::next(std::string& out) {
  // The pump is made on the first call, so asking only for properties never starts it.
  if (!pump_) pump_ = std::make_unique<lingkit::HtmlPump>(open_(), encoding_);
  return pump_->pull(out);
}

Properties HtmlReader::properties() {
  std::unique_ptr<htmlParserCtxt, ContextDeleter> context(htmlNewParserCtxt());
  if (!context) throw std::bad_alloc();
  Collector collector;
  collector.context = context.get();
  // Clearing every handler first leaves just the three set below, so the parser reports elements
  // and text without building a tree from them.
  std::memset(context->sax, 0, sizeof(*context->sax));
  context->sax->startElement = onStart;
  context->sax->endElement = onEnd;
  context->sax->characters = onText;
  context->_private = &collector;
  ReadState state{open_(), nullptr};
  // With an encoding already chosen, the document's own declaration must not override it.
  int options = kParseOptions | (encoding_.empty() ? 0 : HTML_PARSE_IGNORE_ENC);
  htmlDocPtr document = htmlCtxtReadIO(context.get(), onRead, onClose, &state, nullptr,
                                       encoding_.empty() ? nullptr : encoding_.c_str(), options);
  if (document != nullptr) xmlFreeDoc(document);
  // Comes after the document is freed, since throwing earlier would leak it.
  if (state.failure) std::rethrow_exception(state.failure);
  Properties properties;
  addProperty(properties, PropertyId::kTitle, collector.title);
  for (Property& property : collector.meta) {
    // The title goes in first and the first entry for each id stays: a second kSubject, from
    // description or subject, is dropped.
    bool known = std::any_of(properties.begin(), properties.end(),
                             [&](const Property& p) { return p.id == property.id; });
    if (!known) properties.push_back(std::move(property));
  }
  return properties;
}

HtmlReader::SourceFactory HtmlReader::fileSource(const std::string& path) {
  return [path]() -> Source {
    // std::function requires a copyable callable, so the file is shared; copies of one source also
    // share its read position.
    auto file = std::make_shared<InputFile>(path);
    return [file](char* buffer, size_t size) { return file->read(buffer, size); };
  };
}

HtmlReader::SourceFactory HtmlReader::memorySource(
    const std::shared_ptr<const std::string>& bytes) {
  return [bytes]() -> Source {
    // Each source counts its own offset over the same shared bytes. With 10 bytes and reads of 4,
    // the counts are 4, 4, 2 and then 0 for the end.
    auto offset = std::make_shared<size_t>(0);
    return [bytes, offset](char* buffer, size_t size) {
      size_t count = std::min(size, bytes->size() - *offset);
      std::copy_n(bytes->data() + *offset, count, buffer);
      *offset += count;
      return count;
    };
  };
}

}  // namespace doc2text
