#include "searchutil/xml/XMLParser.h"

#include <cxxabi.h>
#include <expat.h>

#include <new>

namespace BRSearchUtil {

// The plain functions that Expat calls. Each forwards to the virtual operation
// of the object in the user data, unless the parse was already stopped (Expat
// may finish the token it is on), and turns any exception into a stop.
struct XMLParser::Callbacks {
  template <typename Call>
  static void dispatch(void* userData, Call&& call) {
    auto& self = *static_cast<XMLParser*>(userData);
    if (self.abortCode_ != 0) return;
    try {
      call(self);
    } catch (abi::__forced_unwind&) {
      throw;  // a cancelled thread must keep unwinding
    } catch (...) {
      self.abortParse(CALLBACK_FAILED);
    }
  }

  static void startElement(void* u, const XML_Char* name, const XML_Char** atts) {
    dispatch(u, [&](XMLParser& p) { p.startElement(name, atts); });
  }
  static void endElement(void* u, const XML_Char* name) {
    dispatch(u, [&](XMLParser& p) { p.endElement(name); });
  }
  static void characterData(void* u, const XML_Char* text, int length) {
    dispatch(u, [&](XMLParser& p) { p.characterData(text, length); });
  }
  static void processingInstruction(void* u, const XML_Char* target, const XML_Char* data) {
    dispatch(u, [&](XMLParser& p) { p.processingInstruction(target, data); });
  }
  static void comment(void* u, const XML_Char* data) {
    dispatch(u, [&](XMLParser& p) { p.comment(data); });
  }
  static void startCdata(void* u) {
    dispatch(u, [](XMLParser& p) { p.startCdataSection(); });
  }
  static void endCdata(void* u) {
    dispatch(u, [](XMLParser& p) { p.endCdataSection(); });
  }
  static void defaultHandler(void* u, const XML_Char* text, int length) {
    dispatch(u, [&](XMLParser& p) { p.defaultHandler(text, length); });
  }
  static void xmlDecl(void* u, const XML_Char* version, const XML_Char* encoding, int standalone) {
    // Expat passes -1 when the declaration has no standalone part, which
    // means the document is not standalone.
    dispatch(u, [&](XMLParser& p) { p.xmlDecl(version, encoding, standalone == 1); });
  }
  static void startDoctype(void* u, const XML_Char* name, const XML_Char* systemId,
                           const XML_Char* publicId, int hasInternalSubset) {
    dispatch(u, [&](XMLParser& p) {
      p.startDoctypeDecl(name, systemId, publicId, hasInternalSubset != 0);
    });
  }
  static void endDoctype(void* u) {
    dispatch(u, [](XMLParser& p) { p.endDoctypeDecl(); });
  }
  static void elementDecl(void* u, const XML_Char* name, XML_Content* model) {
    auto& self = *static_cast<XMLParser*>(u);
    // Expat hands the model over; it is released whatever the callback does.
    struct Release {
      XMLParser& owner;
      XML_Content* model;
      ~Release() { XML_FreeContentModel(owner.parser_.get(), model); }
    } release{self, model};
    dispatch(u, [&](XMLParser& p) { p.elementDecl(name, model); });
  }
  static void attlistDecl(void* u, const XML_Char* elementName, const XML_Char* attributeName,
                          const XML_Char* type, const XML_Char* defaultValue, int isRequired) {
    dispatch(u, [&](XMLParser& p) {
      p.attlistDecl(elementName, attributeName, type, defaultValue, isRequired != 0);
    });
  }
  static void entityDecl(void* u, const XML_Char* name, int isParameterEntity,
                         const XML_Char* value, int valueLength, const XML_Char* base,
                         const XML_Char* systemId, const XML_Char* publicId,
                         const XML_Char* notationName) {
    dispatch(u, [&](XMLParser& p) {
      p.entityDecl(name, isParameterEntity != 0, value, valueLength, base, systemId, publicId,
                   notationName);
    });
  }
  static void notationDecl(void* u, const XML_Char* name, const XML_Char* base,
                           const XML_Char* systemId, const XML_Char* publicId) {
    dispatch(u, [&](XMLParser& p) { p.notationDecl(name, base, systemId, publicId); });
  }
};

void XMLParser::ParserDeleter::operator()(XML_ParserStruct* parser) const {
  XML_ParserFree(parser);
}

XMLParser::XMLParser() { createParser(); }

XMLParser::~XMLParser() = default;

void XMLParser::createParser() {
  // No fixed encoding: the document's declaration or byte-order mark decides.
  XML_Parser parser = XML_ParserCreate(nullptr);
  if (parser == nullptr) throw std::bad_alloc();
  parser_.reset(parser);
  abortCode_ = 0;
  XML_SetUserData(parser, this);
  XML_SetElementHandler(parser, Callbacks::startElement, Callbacks::endElement);
  XML_SetCharacterDataHandler(parser, Callbacks::characterData);
  XML_SetProcessingInstructionHandler(parser, Callbacks::processingInstruction);
  XML_SetCommentHandler(parser, Callbacks::comment);
  XML_SetCdataSectionHandler(parser, Callbacks::startCdata, Callbacks::endCdata);
  // Registering a default handler keeps internal entity references unexpanded.
  XML_SetDefaultHandler(parser, Callbacks::defaultHandler);
  XML_SetXmlDeclHandler(parser, Callbacks::xmlDecl);
  XML_SetDoctypeDeclHandler(parser, Callbacks::startDoctype, Callbacks::endDoctype);
  XML_SetElementDeclHandler(parser, Callbacks::elementDecl);
  XML_SetAttlistDeclHandler(parser, Callbacks::attlistDecl);
  XML_SetEntityDeclHandler(parser, Callbacks::entityDecl);
  XML_SetNotationDeclHandler(parser, Callbacks::notationDecl);
}

void XMLParser::reset() {
  parser_.reset();
  createParser();
}

void XMLParser::startElement(const char*, const char**) {}
void XMLParser::endElement(const char*) {}
void XMLParser::characterData(const char*, int) {}
void XMLParser::processingInstruction(const char*, const char*) {}
void XMLParser::comment(const char*) {}
void XMLParser::startCdataSection() {}
void XMLParser::endCdataSection() {}
void XMLParser::defaultHandler(const char*, int) {}
void XMLParser::xmlDecl(const char*, const char*, bool) {}
void XMLParser::startDoctypeDecl(const char*, const char*, const char*, bool) {}
void XMLParser::endDoctypeDecl() {}
void XMLParser::elementDecl(const char*, XML_cp*) {}
void XMLParser::attlistDecl(const char*, const char*, const char*, const char*, bool) {}
void XMLParser::entityDecl(const char*, bool, const char*, int, const char*, const char*,
                           const char*, const char*) {}
void XMLParser::notationDecl(const char*, const char*, const char*, const char*) {}

int XMLParser::parse(const char* data, int length, bool isFinal) {
  return XML_Parse(parser_.get(), data, length, isFinal) == XML_STATUS_OK ? 1 : 0;
}

int XMLParser::parseBuffer(int length, bool isFinal) {
  return XML_ParseBuffer(parser_.get(), length, isFinal) == XML_STATUS_OK ? 1 : 0;
}

void* XMLParser::getBuffer(int length) { return XML_GetBuffer(parser_.get(), length); }

void XMLParser::abortParse(int errorCode) {
  if (abortCode_ != 0) return;  // the first reason to stop is the one reported
  abortCode_ = errorCode;
  XML_StopParser(parser_.get(), XML_FALSE);
}

int XMLParser::getErrorCode() const {
  return abortCode_ != 0 ? abortCode_ : static_cast<int>(XML_GetErrorCode(parser_.get()));
}

const char* XMLParser::getErrorString() const {
  const int code = getErrorCode();
  if (code == CALLBACK_FAILED) return "exception in a parser callback";
  const char* text = XML_ErrorString(static_cast<XML_Error>(code));
  return text != nullptr ? text : "unknown error";
}

long long XMLParser::getCurrentByteIndex() const { return XML_GetCurrentByteIndex(parser_.get()); }

unsigned long XMLParser::getCurrentLineNumber() const {
  return XML_GetCurrentLineNumber(parser_.get());
}

unsigned long XMLParser::getCurrentColumnNumber() const {
  return XML_GetCurrentColumnNumber(parser_.get());
}

int XMLParser::getCurrentByteCount() const { return XML_GetCurrentByteCount(parser_.get()); }

int XMLParser::getSpecifiedAttributeCount() const {
  return XML_GetSpecifiedAttributeCount(parser_.get());
}

int XMLParser::getIdAttributeIndex() const { return XML_GetIdAttributeIndex(parser_.get()); }

}  // namespace BRSearchUtil
