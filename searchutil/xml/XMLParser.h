#pragma once

// Base of every parser of server replies: a thin object over one Expat push
// parser.
//
// The object owns its Expat parser and registers itself as the parser's user
// data; every Expat callback lands on one of the virtual operations below,
// which do nothing here. A derived parser overrides the ones it needs and may
// stop the running parse from inside any of them with abortParse(code): no
// further callback arrives, the running parse()/parseBuffer() fails and
// getErrorCode() answers that code until reset() starts a new document.
//
// No exception ever crosses Expat's frames. When a callback throws, the parse
// is stopped with CALLBACK_FAILED and the exception is dropped; only the
// forced unwinding of a cancelled thread passes through. Nothing else throws,
// apart from std::bad_alloc when no Expat parser can be created.
//
// A parser object belongs to one thread at a time.

#include <memory>

struct XML_ParserStruct;
struct XML_cp;

namespace BRSearchUtil {

class XMLParser {
 public:
  // Error code of a parse that was stopped because a callback threw. It lies
  // outside Expat's own numbering.
  static constexpr int CALLBACK_FAILED = 1000;

  XMLParser();
  virtual ~XMLParser();
  XMLParser(const XMLParser&) = delete;
  XMLParser& operator=(const XMLParser&) = delete;

  // Drops the current document and its error: one object can parse several
  // documents one after another.
  virtual void reset();

  virtual void startElement(const char* name, const char** attributes);
  virtual void endElement(const char* name);
  // text is not terminated.
  virtual void characterData(const char* text, int length);
  virtual void processingInstruction(const char* target, const char* data);
  virtual void comment(const char* data);
  virtual void startCdataSection();
  virtual void endCdataSection();
  // Receives what no other callback takes, among it internal entity
  // references in text, which are therefore not expanded.
  virtual void defaultHandler(const char* text, int length);
  // standalone is true only for an explicit standalone="yes".
  virtual void xmlDecl(const char* version, const char* encoding, bool standalone);
  virtual void startDoctypeDecl(const char* name, const char* systemId, const char* publicId,
                                bool hasInternalSubset);
  virtual void endDoctypeDecl();
  // The content model is freed when the callback returns.
  virtual void elementDecl(const char* name, XML_cp* model);
  virtual void attlistDecl(const char* elementName, const char* attributeName, const char* type,
                           const char* defaultValue, bool isRequired);
  virtual void entityDecl(const char* name, bool isParameterEntity, const char* value,
                          int valueLength, const char* base, const char* systemId,
                          const char* publicId, const char* notationName);
  virtual void notationDecl(const char* name, const char* base, const char* systemId,
                            const char* publicId);

  // Each answers non-zero on success.
  int parse(const char* data, int length, bool isFinal);
  int parseBuffer(int length, bool isFinal);
  // Room for the next block of parseBuffer; null when no memory is left.
  void* getBuffer(int length);

  // Only meaningful from inside a callback (or before the first block).
  void abortParse(int errorCode);
  // Expat's code of the last failure, or the code given to abortParse.
  int getErrorCode() const;
  const char* getErrorString() const;

  long long getCurrentByteIndex() const;
  unsigned long getCurrentLineNumber() const;
  unsigned long getCurrentColumnNumber() const;
  int getCurrentByteCount() const;
  int getSpecifiedAttributeCount() const;
  int getIdAttributeIndex() const;

 private:
  struct Callbacks;
  struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const;
  };

  void createParser();

  std::unique_ptr<XML_ParserStruct, ParserDeleter> parser_;
  int abortCode_ = 0;
};

}  // namespace BRSearchUtil
