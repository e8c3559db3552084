#pragma once

// The bytes a word tokenizer reads, chunk by chunk, with a way to start over.
// A source is made for one tokenizer run and used by one thread at a time.
// Failures are thrown as EQXTokenizerException or one of its subclasses.
class CQXTokenSource {
 public:
  virtual ~CQXTokenSource() = default;
  // Starts again from the first byte.
  virtual void reset() {}
  // Copies up to size bytes into buffer and answers how many; 0 is the end.
  virtual unsigned read(void* buffer, unsigned size);
  // Whether the source can deliver an HTML document as plain text.
  virtual bool canParseHTML() { return false; }

 protected:
  CQXTokenSource() = default;
  CQXTokenSource(const CQXTokenSource&) = default;
  CQXTokenSource& operator=(const CQXTokenSource&) = default;
};
