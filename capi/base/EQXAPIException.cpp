#include "capi/base/EQXAPIException.h"

EQXAPIException::EQXAPIException(const BRSearchUtil::String& message) : message(message) {}

EQXAPIException::EQXAPIException(const BRSearchUtil::String& message, int32_t errorCode,
                                 int32_t systemErrorCode)
    : message(message), errorCode(errorCode), systemErrorCode(systemErrorCode) {}

EQXAPIException::~EQXAPIException() = default;

const char* EQXAPIException::what() const noexcept { return message; }

// Out-of-line destructors give each class one home for its type information.
EQXIOException::~EQXIOException() = default;
EQXTokenizerException::~EQXTokenizerException() = default;
EQXNonFatalTokenizerException::~EQXNonFatalTokenizerException() = default;
EQXTextExtractionException::~EQXTextExtractionException() = default;
EQXLanguageIdentificationException::~EQXLanguageIdentificationException() = default;
EQXConnectException::~EQXConnectException() = default;
EQXSyntaxException::~EQXSyntaxException() = default;
EQXRequestException::~EQXRequestException() = default;
EQXRequestRejectedException::~EQXRequestRejectedException() = default;
EQXIllegalArgumentException::~EQXIllegalArgumentException() = default;
EQXCheckpointException::~EQXCheckpointException() = default;
EQXNoSuchElementException::~EQXNoSuchElementException() = default;
EQXDocFormatException::~EQXDocFormatException() = default;
