#pragma once

#include <memory>

#include "capi/core/IQXFieldInstance.h"
#include "capi/util/CQXTokenizerConfig.h"

// A text field that the client tokenizes while it writes the field: a chain
// of pieces, each with its own text, language and phrase flag. The first
// piece owns the next, so the whole chain goes with the field.
//
// write tokenizes every piece in order (a phrase as one group, other text
// chunk by chunk) straight into the stream, one blank between pieces. On a
// tokenizer or stream failure it closes the element, traces and passes the
// exception on.
class CQXRequestTextFieldInstance : public IQXFieldInstance {
 public:
  using Language = CQXTokenizerConfig::Language;

  CQXRequestTextFieldInstance(const BRSearchUtil::String& name, const BRSearchUtil::String& text,
                              Language language, bool isPhrase);
  ~CQXRequestTextFieldInstance() override;

  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override;
  // The texts of all pieces joined by single blanks.
  BRSearchUtil::String getValue() const override;

  // Hangs a new piece with this field's name and language after the last one
  // and answers it.
  virtual CQXRequestTextFieldInstance& append(const BRSearchUtil::String& text, bool isPhrase);
  // Sets the language of this piece and of every later one.
  virtual void setLanguage(Language newLanguage);

  Language getLanguage() const { return language; }
  bool getIsPhrase() const { return isPhrase; }

 protected:
  // Writes the content of this piece alone: its token-stream text.
  virtual void writePiece(BRSearchUtil::StreamInterface& stream) const;
  // Every piece of the chain, one blank between two.
  void writePieces(BRSearchUtil::StreamInterface& stream) const;
  // Runs writeBody; a failure closes the element before it goes on.
  template <typename WriteBody>
  void writeGuarded(BRSearchUtil::StreamInterface& stream, WriteBody&& writeBody);

 private:
  Language language;
  bool isPhrase;
  std::unique_ptr<CQXRequestTextFieldInstance> next;
};

// A text that goes to the server as it is (the document id): one piece
// written XML-escaped, of type "literal". Pieces appended later are text.
class CQXLiteralFieldInstance : public CQXRequestTextFieldInstance {
 public:
  CQXLiteralFieldInstance(const BRSearchUtil::String& name, const BRSearchUtil::String& text);

 protected:
  void writePiece(BRSearchUtil::StreamInterface& stream) const override;
};

// One target of a mapping document, with its weight. With tokenize off its
// value is written as it stands: token-stream text already, a number, or a
// value read back from a reply; writing it keeps the document well-formed.
class CQXMappingFieldInstance : public CQXRequestTextFieldInstance {
 public:
  CQXMappingFieldInstance(const BRSearchUtil::String& name, const BRSearchUtil::String& text,
                          Language language, float weight, bool tokenize);

  BRSearchUtil::StreamInterface& write(BRSearchUtil::StreamInterface& stream) override;

 private:
  float weight;
  bool tokenize;
};
