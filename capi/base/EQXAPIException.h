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

// Each class below takes its base's constructors.
class EQXIOException : public EQXAPIException {
 public:
  using EQXAPIException::EQXAPIException;
  EQXIOException(const EQXIOException&) = default;
  ~EQXIOException() override;
};

class EQXTokenizerException : public EQXIOException {
 public:
  using EQXIOException::EQXIOException;
  EQXTokenizerException(const EQXTokenizerException&) = default;
  ~EQXTokenizerException() override;
};

class EQXNonFatalTokenizerException : public EQXTokenizerException {
 public:
  using EQXTokenizerException::EQXTokenizerException;
  EQXNonFatalTokenizerException(const EQXNonFatalTokenizerException&) = default;
  ~EQXNonFatalTokenizerException() override;
};

class EQXTextExtractionException : public EQXNonFatalTokenizerException {
 public:
  using EQXNonFatalTokenizerException::EQXNonFatalTokenizerException;
  EQXTextExtractionException(const EQXTextExtractionException&) = default;
  ~EQXTextExtractionException() override;
};

class EQXLanguageIdentificationException : public EQXNonFatalTokenizerException {
 public:
  using EQXNonFatalTokenizerException::EQXNonFatalTokenizerException;
  EQXLanguageIdentificationException(const EQXLanguageIdentificationException&) = default;
  ~EQXLanguageIdentificationException() override;
};

class EQXConnectException : public EQXIOException {
 public:
  using EQXIOException::EQXIOException;
  EQXConnectException(const EQXConnectException&) = default;
  ~EQXConnectException() override;
};

class EQXSyntaxException : public EQXAPIException {
 public:
  using EQXAPIException::EQXAPIException;
  EQXSyntaxException(const EQXSyntaxException&) = default;
  ~EQXSyntaxException() override;
};

class EQXRequestException : public EQXAPIException {
 public:
  using EQXAPIException::EQXAPIException;
  EQXRequestException(const EQXRequestException&) = default;
  ~EQXRequestException() override;
};

class EQXRequestRejectedException : public EQXRequestException {
 public:
  using EQXRequestException::EQXRequestException;
  EQXRequestRejectedException(const EQXRequestRejectedException&) = default;
  ~EQXRequestRejectedException() override;
};

class EQXIllegalArgumentException : public EQXAPIException {
 public:
  using EQXAPIException::EQXAPIException;
  EQXIllegalArgumentException(const EQXIllegalArgumentException&) = default;
  ~EQXIllegalArgumentException() override;
};

class EQXCheckpointException : public EQXAPIException {
 public:
  using EQXAPIException::EQXAPIException;
  EQXCheckpointException(const EQXCheckpointException&) = default;
  ~EQXCheckpointException() override;
};

class EQXNoSuchElementException : public EQXAPIException {
 public:
  using EQXAPIException::EQXAPIException;
  EQXNoSuchElementException(const EQXNoSuchElementException&) = default;
  ~EQXNoSuchElementException() override;
};

class EQXDocFormatException : public EQXAPIException {
 public:
  using EQXAPIException::EQXAPIException;
  EQXDocFormatException(const EQXDocFormatException&) = default;
  ~EQXDocFormatException() override;
};
