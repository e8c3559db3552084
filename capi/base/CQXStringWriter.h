#pragma once

#include "searchutil/base/StreamInterface.h"
#include "searchutil/base/String.h"

// A write-only stream that appends everything written to it to a String the
// caller owns and keeps alive while the writer exists. Reads deliver nothing,
// and it never records an error.
class CQXStringWriter : public BRSearchUtil::StreamInterface {
 public:
  explicit CQXStringWriter(BRSearchUtil::String& target) : target(target) {}

  bool hasError() override { return false; }
  bool eof() override { return true; }
  BRSearchUtil::ErrorCode putc(char c) override;
  BRSearchUtil::ErrorCode getc(char&) override { return BRSearchUtil::OK; }
  BRSearchUtil::ErrorCode ungetc(char) override { return BRSearchUtil::OK; }
  BRSearchUtil::ErrorCode gets(char*, int) override { return BRSearchUtil::OK; }
  BRSearchUtil::ErrorCode flush() override { return BRSearchUtil::OK; }
  BRSearchUtil::ErrorCode getError(int*) override { return BRSearchUtil::OK; }
  void clearError() override {}
  unsigned read(void*, unsigned) override { return 0; }
  unsigned write(const BRSearchUtil::String& text) override;
  unsigned write(const void* data, unsigned length) override;

 private:
  BRSearchUtil::String& target;
};
