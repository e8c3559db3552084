#include "platform/doc2text/markup/XmlStream.h"

#include <libxml/xmlreader.h>

#include "platform/doc2text/Failure.h"

namespace doc2text {
namespace {

xmlTextReaderPtr asReader(void* reader) { return static_cast<xmlTextReaderPtr>(reader); }

std::string_view view(const xmlChar* text) {
  return text == nullptr ? std::string_view() : reinterpret_cast<const char*>(text);
}

// Without this, libxml2 prints every complaint about a broken document.
void ignoreError(void*, const char*, xmlParserSeverities, xmlTextReaderLocatorPtr) {}

}  // namespace

int XmlStream::readCallback(void* context, char* buffer, int size) {
  auto* self = static_cast<XmlStream*>(context);
  try {
    return static_cast<int>(self->source_(buffer, static_cast<size_t>(size)));
  } catch (...) {
    self->failure_ = std::current_exception();
    return -1;
  }
}

XmlStream::XmlStream(Source source) : source_(std::move(source)) {
  reader_ = xmlReaderForIO(readCallback, nullptr, this, nullptr, nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (reader_ == nullptr) throw std::bad_alloc();
  xmlTextReaderSetErrorHandler(asReader(reader_), ignoreError, nullptr);
}

XmlStream::~XmlStream() { xmlFreeTextReader(asReader(reader_)); }

void XmlStream::fail() {
  if (failure_) std::rethrow_exception(failure_);
  throw Failure(ExitCode::kDamaged, "malformed XML");
}

bool XmlStream::next() {
  if (pendingEnd_) {
    pendingEnd_ = false;
    node_ = Node::kEnd;
    return true;
  }
  int result = xmlTextReaderRead(asReader(reader_));
  if (result < 0 || failure_) fail();
  if (result == 0) return false;
  xmlTextReaderPtr reader = asReader(reader_);
  switch (xmlTextReaderNodeType(reader)) {
    case XML_READER_TYPE_ELEMENT:
      node_ = Node::kStart;
      name_ = view(xmlTextReaderConstLocalName(reader));
      pendingEnd_ = xmlTextReaderIsEmptyElement(reader) == 1;
      break;
    case XML_READER_TYPE_END_ELEMENT:
      node_ = Node::kEnd;
      name_ = view(xmlTextReaderConstLocalName(reader));
      break;
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_CDATA:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
    case XML_READER_TYPE_WHITESPACE:
      node_ = Node::kText;
      text_ = view(xmlTextReaderConstValue(reader));
      break;
    default:
      node_ = Node::kOther;
  }
  return true;
}

std::string XmlStream::attribute(std::string_view localName) const {
  xmlTextReaderPtr reader = asReader(reader_);
  std::string value;
  if (xmlTextReaderMoveToFirstAttribute(reader) != 1) return value;
  do {
    if (view(xmlTextReaderConstLocalName(reader)) == localName) {
      value = view(xmlTextReaderConstValue(reader));
      break;
    }
  } while (xmlTextReaderMoveToNextAttribute(reader) == 1);
  xmlTextReaderMoveToElement(reader);
  return value;
}

}  // namespace doc2text
