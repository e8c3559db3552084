#include "capi/core/CQXRequestTextFieldInstance.h"

#include "capi/base/APIGlobals.h"
#include "capi/base/CQXXMLWriter.h"
#include "capi/base/EQXAPIException.h"
#include "capi/core/DocSetXML.h"
#include "capi/util/CQXBufferTokenSource.h"
#include "capi/util/CQXTokenizer.h"
#include "searchutil/base/NumberText.h"

using BRSearchUtil::StreamInterface;
using BRSearchUtil::String;

CQXRequestTextFieldInstance::CQXRequestTextFieldInstance(const String& name, const String& text,
                                                         Language language, bool isPhrase)
    : IQXFieldInstance(name, text), language(language), isPhrase(isPhrase) {}

CQXRequestTextFieldInstance::~CQXRequestTextFieldInstance() = default;

template <typename WriteBody>
void CQXRequestTextFieldInstance::writeGuarded(StreamInterface& stream, WriteBody&& writeBody) {
  try {
    writeBody();
  } catch (const EQXIOException&) {
    docsetxml::put(stream, "\n</field>\n");
    qxTrace(APIGlobals::TRACE_DETAIL, [&] {
      return "Exception raised while writing text field " + name + ".  Field truncated.";
    });
    throw;
  }
}

StreamInterface& CQXRequestTextFieldInstance::write(StreamInterface& stream) {
  writeTypedOpening(stream);
  writeGuarded(stream, [&] { writePieces(stream); });
  docsetxml::put(stream, "\n</field>\n");
  return stream;
}

void CQXRequestTextFieldInstance::writePieces(StreamInterface& stream) const {
  for (const CQXRequestTextFieldInstance* piece = this; piece != nullptr;
       piece = piece->next.get()) {
    if (piece != this) docsetxml::put(stream, " ");
    piece->writePiece(stream);
  }
}

void CQXRequestTextFieldInstance::writePiece(StreamInterface& stream) const {
  CQXTokenizerConfig config(language, CQXTokenizerConfig::UTF_8, CQXTokenizerConfig::PLAINTEXT);
  CQXBufferTokenSource source(value, value.getLength());
  CQXTokenizer tokenizer(config, source, true);
  tokenizer.setAddVariants(addVariants);
  tokenizer.setLowerCase(lowerCase);
  String tokenText;
  if (isPhrase) {
    if (tokenizer.getPhraseTokenText(tokenText)) stream.write(tokenText);
    return;
  }
  while (tokenizer.nextTokenText(tokenText)) stream.write(tokenText);
}

String CQXRequestTextFieldInstance::getValue() const {
  if (!next) return value;
  return value + " " + next->getValue();
}

CQXRequestTextFieldInstance& CQXRequestTextFieldInstance::append(const String& text, bool phrase) {
  CQXRequestTextFieldInstance* last = this;
  while (last->next) last = last->next.get();
  last->next = std::make_unique<CQXRequestTextFieldInstance>(name, text, language, phrase);
  return *last->next;
}

void CQXRequestTextFieldInstance::setLanguage(Language newLanguage) {
  for (CQXRequestTextFieldInstance* piece = this; piece != nullptr; piece = piece->next.get()) {
    piece->language = newLanguage;
  }
}

CQXLiteralFieldInstance::CQXLiteralFieldInstance(const String& name, const String& text)
    : CQXRequestTextFieldInstance(name, text, CQXTokenizerConfig::ENGLISH, true) {
  fieldType = LITERAL;
}

void CQXLiteralFieldInstance::writePiece(StreamInterface& stream) const {
  CQXXMLWriter(value).write(stream);
}

CQXMappingFieldInstance::CQXMappingFieldInstance(const String& name, const String& text,
                                                 Language language, float weight, bool tokenize)
    : CQXRequestTextFieldInstance(name, text, language, false), weight(weight), tokenize(tokenize) {
  fieldType = MAPPING;
}

StreamInterface& CQXMappingFieldInstance::write(StreamInterface& stream) {
  writeOpening(stream);
  docsetxml::put(stream, "\" type=\"mapping\" value=\"");
  docsetxml::put(stream, BRSearchUtil::formatNumber(weight, "%.7E"));
  docsetxml::put(stream, "\">\n");
  writeGuarded(stream, [&] {
    if (tokenize) {
      writePieces(stream);
    } else {
      docsetxml::writeContent(stream, getValue());
    }
  });
  docsetxml::put(stream, "\n</field>\n");
  return stream;
}
