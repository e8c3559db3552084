#pragma once

#include <cstdint>
#include <exception>

#include "searchutil/base/String.h"

// The failures of the client core. Every fallible operation of the core throws
// one of these by value; callers catch them by reference and by kind:
//
//   EQXAPIException
//     EQXIOException
//       EQXTokenizerException
//         EQXNonFatalTokenizerException   (a batch logs it and goes on)
//           EQXTextExtractionException
//           EQXLanguageIdentificationException
//       EQXConnectException
//       EQXIndexRequestConvertException  (its own header)
//     EQXSyntaxException, EQXRequestException > EQXRequestRejectedException,
//     EQXIllegalArgumentException, EQXCheckpointException,
//     EQXNoSuchElementException, EQXDocFormatException
//
// An exception owns a copy of its UTF-8 message. The error code is a
// BRSearchUtil::ErrorCode chosen by the thrower; the system error code is an
// errno value, a child's exit code or -1. Both are 0 unless given.
class EQXAPIException : public std::exception {
 public:
  explicit EQXAPIException(const BRSearchUtil::String& message);
  EQXAPIException(const BRSearchUtil::String& message, int32_t errorCode, int32_t systemErrorCode);
  EQXAPIException(const EQXAPIException&) = default;
  EQXAPIException& operator=(const EQXAPIException&) = default;
  ~EQXAPIException() override;

  const char* what() const noexcept override;
  const char* getMessage() const noexcept { return what(); }
  int32_t getErrorCode() const noexcept { return errorCode; }
  int32_t getSystemErrorCode() const noexcept { return systemErrorCode; }

 private:
  BRSearchUtil::String message;
  int32_t errorCode = 0;
  int32_t systemErrorCode = 0;
};

// Declares a class of the tree that takes its base's constructors.
#define QX_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {             \
   public:                               \
    using Base::Base;                    \
    Name(const Name&) = default;         \
    ~Name() override;                    \
  }

QX_DECLARE_EXCEPTION(EQXIOException, EQXAPIException);
QX_DECLARE_EXCEPTION(EQXTokenizerException, EQXIOException);
QX_DECLARE_EXCEPTION(EQXNonFatalTokenizerException, EQXTokenizerException);
QX_DECLARE_EXCEPTION(EQXTextExtractionException, EQXNonFatalTokenizerException);
QX_DECLARE_EXCEPTION(EQXLanguageIdentificationException, EQXNonFatalTokenizerException);
QX_DECLARE_EXCEPTION(EQXConnectException, EQXIOException);
QX_DECLARE_EXCEPTION(EQXSyntaxException, EQXAPIException);
QX_DECLARE_EXCEPTION(EQXRequestException, EQXAPIException);
QX_DECLARE_EXCEPTION(EQXRequestRejectedException, EQXRequestException);
QX_DECLARE_EXCEPTION(EQXIllegalArgumentException, EQXAPIException);
QX_DECLARE_EXCEPTION(EQXCheckpointException, EQXAPIException);
QX_DECLARE_EXCEPTION(EQXNoSuchElementException, EQXAPIException);
QX_DECLARE_EXCEPTION(EQXDocFormatException, EQXAPIException);

#undef QX_DECLARE_EXCEPTION
