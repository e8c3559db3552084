#include "capi/base/CQXStringWriter.h"

BRSearchUtil::ErrorCode CQXStringWriter::putc(char c) {
  target += c;
  return BRSearchUtil::OK;
}

unsigned CQXStringWriter::write(const BRSearchUtil::String& text) {
  target.append(text, text.getLength());
  return text.getLength();
}

unsigned CQXStringWriter::write(const void* data, unsigned length) {
  target.append(data, length);
  return length;
}
