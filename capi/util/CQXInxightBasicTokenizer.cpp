#include "capi/util/CQXInxightBasicTokenizer.h"

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"

namespace {

using Config = CQXTokenizerConfig;
using BRSearchUtil::String;

constexpr int kIndexMode = 1;
constexpr int kQueryMode = 0;

const UChar* unitsOf(const char* bytes) { return reinterpret_cast<const UChar*>(bytes); }

int32_t unitCount(unsigned byteLength) { return static_cast<int32_t>(byteLength / 2); }

const char* nameOrNull(int32_t value, const char* name) { return value == 0 ? nullptr : name; }

}  // namespace

void CQXInxightBasicTokenizer::SessionCloser::operator()(inxight_session* closing) const {
  inxight_status status;
  inxight_close_session(closing, &status);
}

CQXInxightBasicTokenizer::CQXInxightBasicTokenizer(CQXTokenizerConfig& config,
                                                   CQXTokenSource& source, bool indexing)
    : CQXBasicTokenizer(config, source) {
  inxight_status status;
  session.reset(inxight_open_session(indexing ? kIndexMode : kQueryMode, &status));
  if (!session) throw EQXTokenizerException(String(status.message));
  try {
    attachSource();
    qxTrace(APIGlobals::TRACE_DETAIL, [&] {
      return String("CQXInxightBasicTokenizer::ctor() using language ") +
             Config::getLanguageCode(config.getLanguage()) + " and encoding " +
             Config::getEncodingName(config.getEncoding()) + " for " +
             (indexing ? "indexing" : "querying");
    });
  } catch (const EQXTokenizerException& failure) {
    qxTrace(APIGlobals::TRACE_FAILURE,
            [&] { return String("CQXInxightBasicTokenizer::ctor() exception ") + failure.what(); });
    session.reset();
    throw;
  } catch (...) {
    qxTrace(APIGlobals::TRACE_STEP, [] {
      return String("CQXInxightBasicTokenizer::ctor() received unexpected exception ");
    });
    session.reset();
    throw;
  }
}

CQXInxightBasicTokenizer::~CQXInxightBasicTokenizer() = default;

void CQXInxightBasicTokenizer::reset() { attachSource(); }

void CQXInxightBasicTokenizer::attachSource() {
  tokenSplitter.clear();
  variantSplitter.clear();
  const Config::Language languageValue = config->getLanguage();
  const Config::Encoding encodingValue = config->getEncoding();
  const Config::Format formatValue = config->getFormat();
  const char* language = nameOrNull(languageValue, Config::getLanguageName(languageValue));
  const char* encoding = nameOrNull(encodingValue, Config::getEncodingName(encodingValue));
  const char* format = nameOrNull(formatValue, Config::getFormatName(formatValue));
  float score = 0.0f;
  qxTrace(APIGlobals::TRACE_DETAIL, [&] {
    return String("CQXInxightBasicTokenizer::reset() language =") +
           Config::getLanguageName(languageValue) +
           " encoding =" + Config::getEncodingName(encodingValue) +
           " format =" + Config::getFormatName(formatValue);
  });
  if (inxight_set_token_source(session.get(), readCallback, source, &language, &encoding, &format,
                               &score) != IXS_OK) {
    qxTrace(APIGlobals::TRACE_STEP, [] {
      return String(
          "CQXInxightBasicTokenizer::reset() inxight_set_token_source returned error, calling "
          "throwTokenizerException");
    });
    throwTokenizerException();
  }
  qxTrace(APIGlobals::TRACE_DETAIL, [&] {
    return String("CQXInxightBasicTokenizer::reset() autodetection complete: language =") +
           language + " encoding =" + encoding + " format =" + format +
           " goodness =" + String(static_cast<double>(score), "%G");
  });
  config->setLanguage(Config::languageFromString(language));
  config->setEncoding(Config::encodingFromName(encoding));
  config->setFormat(Config::formatFromName(format));
  config->setGoodness(score);
}

bool CQXInxightBasicTokenizer::nextToken(icu::UnicodeString& token, bool& spaceBefore) {
  if (tokenSplitter.next(token)) {
    spaceBefore = false;
    return true;
  }
  const char* text = nullptr;
  unsigned length = 0;
  bool newGroup = false;
  int32_t error = IXS_OK;
  while (inxight_next_token(session.get(), &text, &length, &newGroup, &error)) {
    tokenSplitter.split(unitsOf(text), unitCount(length));
    if (tokenSplitter.next(token)) {
      spaceBefore = newGroup;
      return true;
    }
  }
  if (error != IXS_OK) throwTokenizerException();
  return false;
}

bool CQXInxightBasicTokenizer::nextVariant(icu::UnicodeString& variant) {
  const char* text = nullptr;
  unsigned length = 0;
  int32_t error = IXS_OK;
  while (inxight_next_variant(session.get(), &text, &length, &error)) {
    // A form with punctuation next to other characters would not match the
    // pieces its token is split into.
    if (variantSplitter.split(unitsOf(text), unitCount(length))) continue;
    if (variantSplitter.next(variant)) return true;
  }
  if (error != IXS_OK) throwTokenizerException();
  return false;
}

unsigned CQXInxightBasicTokenizer::getStems(const String& word, String& stems) {
  if (!stemLanguageSet) {
    if (inxight_set_stem_language(session.get(), Config::getLanguageName(config->getLanguage())) !=
        IXS_OK) {
      throwTokenizerException();
    }
    stemLanguageSet = true;
  }
  const char* text = nullptr;
  unsigned length = 0;
  int32_t error = IXS_OK;
  const unsigned count =
      inxight_stem(session.get(), word, word.getLength(), &text, &length, &error);
  if (error != IXS_OK) throwTokenizerException();
  stems.assign(text, length);
  return count;
}

void CQXInxightBasicTokenizer::throwTokenizerException() {
  inxight_status status;
  inxight_get_status(session.get(), &status);
  qxTrace(APIGlobals::TRACE_STEP, [&] {
    return String("Inxight wrapper returned error status ") + inxight_status_name(status.code) +
           ": " + status.message;
  });
  const String message(status.message);
  switch (status.code) {
    case IXS_QXAPI_LANGUAGE_ID_EXCEPTION:
      throw EQXLanguageIdentificationException(message);
    case IXS_QXAPI_TEXT_EXTRACTION_EXCEPTION:
    case IXS_ENCODING_CONVERSION_FAILURE:
      throw EQXTextExtractionException(message);
    case IXS_QXAPI_NON_FATAL_EXCEPTION:
      throw EQXNonFatalTokenizerException(message);
    default:
      throw EQXTokenizerException(message);
  }
}

unsigned CQXInxightBasicTokenizer::readCallback(void* context, char* buffer, unsigned size,
                                                inxight_status* status) {
  inxight_set_status(*status, IXS_OK, {});
  try {
    return static_cast<CQXTokenSource*>(context)->read(buffer, size);
  } catch (const EQXLanguageIdentificationException& failure) {
    inxight_set_status(*status, IXS_QXAPI_LANGUAGE_ID_EXCEPTION, failure.what());
  } catch (const EQXTextExtractionException& failure) {
    inxight_set_status(*status, IXS_QXAPI_TEXT_EXTRACTION_EXCEPTION, failure.what());
  } catch (const EQXNonFatalTokenizerException& failure) {
    inxight_set_status(*status, IXS_QXAPI_NON_FATAL_EXCEPTION, failure.what());
  } catch (const EQXTokenizerException& failure) {
    inxight_set_status(*status, IXS_QXAPI_EXCEPTION, failure.what());
  }
  return 0;
}
