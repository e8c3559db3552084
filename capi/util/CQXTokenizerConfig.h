#pragma once

#include <unicode/locid.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <memory>

#include "searchutil/base/String.h"

// What is known about one text to be tokenized (language, character encoding,
// format; each 0 while unknown) and the ICU objects every tokenizer needs for
// it: a UTF-8 converter for token text and the language's locale. Also the
// tables of languages, encodings and formats with their lookups.
//
// A configuration belongs to one tokenizer set-up and one thread; language
// detection writes what it finds back into it. The tables are constant.
// Construction throws EQXTokenizerException when the converter cannot be
// opened; the lookups throw as documented on each.
class CQXTokenizerConfig {
 public:
  enum Language : int32_t {
    UNKNOWN_LANGUAGE = 0,
    DEFAULT_LANGUAGE = 1,
    SIMPLIFIED_CHINESE = 2,
    TRADITIONAL_CHINESE = 3,
    CZECH = 4,
    DANISH = 5,
    DUTCH = 6,
    ENGLISH = 7,
    FINNISH = 8,
    FRENCH = 9,
    GERMAN = 10,
    GREEK = 11,
    HEBREW = 12,
    HEBREW_OLD_CODE = 13,
    HUNGARIAN = 14,
    ITALIAN = 15,
    JAPANESE = 16,
    KOREAN = 17,
    BOKMAL = 18,
    NYNORSK = 19,
    POLISH = 20,
    PORTUGUESE = 21,
    RUSSIAN = 22,
    SPANISH = 23,
    SWEDISH = 24,
    AFRIKAANS = 25,
    ALBANIAN = 26,
    ARABIC = 27,
    BASQUE = 28,
    BELARUSIAN = 29,
    BENGALI = 30,
    BULGARIAN = 31,
    CATALAN = 32,
    CORNISH = 33,
    CROATIAN = 34,
    ESPERANTO = 35,
    ESTONIAN = 36,
    FAEROESE = 37,
    GALLEGAN = 38,
    HINDI = 39,
    ICELANDIC = 40,
    INDONESIAN = 41,
    IRISH = 42,
    KALAALLISUT = 43,
    KONKANI = 44,
    LATVIAN = 45,
    LITHUANIAN = 46,
    MACEDONIAN = 47,
    MALTESE = 48,
    MANX = 49,
    MARATHI = 50,
    PERSIAN = 51,
    ROMANIAN = 52,
    SERBIAN = 53,
    SERBO_CROATIAN = 54,
    SLOVAK = 55,
    SLOVENIAN = 56,
    SWAHILI = 57,
    TAMIL = 58,
    TELUGU = 59,
    THAI = 60,
    TURKISH = 61,
    UKRAINIAN = 62,
    VIETNAMESE = 63,
    LAST_LANGUAGE = 64,
  };

  enum Encoding : int32_t {
    UNKNOWN_ENCODING = 0,
    UTF_8 = 1,
    UTF_16 = 2,
    UCS_2 = 3,
    UCS_4 = 4,
    CP_1252 = 5,
    EUC_CN = 6,
    EUC_JP = 7,
    EUC_KR = 8,
    BIG5 = 9,
    SHIFT_JIS = 10,
    CP_1250 = 11,
    CP_1251 = 12,
    CP_1253 = 13,
    CP_1256 = 14,
    KOI8_R = 15,
    ISO_8859_5 = 16,
    ISO_8859_6 = 17,
    ISO_8859_9 = 18,
    GB_18030 = 19,
    ISO_8859_2 = 20,
    TIS_620 = 21,
    UTF_32 = 22,
    LAST_ENCODING = 23,
  };

  enum Format : int32_t { UNKNOWN_FORMAT = 0, PLAINTEXT = 1, HTML = 2, LAST_FORMAT = 3 };

  // Which word tokenizer handles a language.
  enum TokenizerKind : int32_t { END_OF_TABLE = 0, ICU_TOKENIZER = 1, INXIGHT_TOKENIZER = 2 };

  CQXTokenizerConfig() : CQXTokenizerConfig(UNKNOWN_LANGUAGE, UNKNOWN_ENCODING, UNKNOWN_FORMAT) {}
  CQXTokenizerConfig(Language language, Encoding encoding, Format format);
  CQXTokenizerConfig(const CQXTokenizerConfig&) = delete;
  CQXTokenizerConfig& operator=(const CQXTokenizerConfig&) = delete;
  ~CQXTokenizerConfig();

  Language getLanguage() const { return language; }
  // Also chooses the locale: the process default for 0, "en" for 1, "zh_CN"
  // and "zh_TW" for the Chinese rows, the language's code otherwise.
  void setLanguage(Language newLanguage);
  Encoding getEncoding() const { return encoding; }
  void setEncoding(Encoding newEncoding) { encoding = newEncoding; }
  Format getFormat() const { return format; }
  void setFormat(Format newFormat) { format = newFormat; }
  float getGoodness() const { return goodness; }
  void setGoodness(float newGoodness) { goodness = newGoodness; }
  const icu::Locale& getLocale() const { return locale; }
  bool getForceICU() const { return forceICU; }

  // ICU_TOKENIZER when ICU is forced, else the kind of the language's row.
  TokenizerKind getTokenizerKind() const;
  // The linguistic kit handles this text: ICU not forced and the language
  // unknown (to be detected) or of the kit's kind.
  bool usesInxight() const;

  static const char* getLanguageCode(Language language);
  static const char* getLanguageName(Language language);
  static const char* getEncodingName(Encoding encoding);
  static const char* getFormatName(Format format);
  // A 2-character ISO 639 code or language_country, in any case. Throws
  // EQXIllegalArgumentException for another length or an unknown code.
  static Language getLanguageFromCode(const BRSearchUtil::String& code);
  // A code (exactly 2 characters) or a name of the table, case-sensitive, as
  // language detection reports it. Throws EQXTokenizerException.
  static Language languageFromString(const char* text);
  // Throw EQXTokenizerException for a name outside the table.
  static Encoding encodingFromName(const char* name);
  static Format formatFromName(const char* name);

  static void utf8ToUnicode(const BRSearchUtil::String& text, icu::UnicodeString& out);
  // Converts through this configuration's converter; with append false, out is
  // emptied first. Throws EQXTokenizerException "unicode to utf-8 conversion
  // failed".
  void unicodeToUtf8(const icu::UnicodeString& text, BRSearchUtil::String& out, bool append);
  void unicodeToUtf8(const UChar* text, int32_t length, BRSearchUtil::String& out, bool append);
  // Lower-cases with this configuration's locale (full case mapping); true
  // when the result differs from the text.
  bool toLower(const BRSearchUtil::String& text, BRSearchUtil::String& lowered);

  // Exactly one code point that is neither a letter, nor a digit, nor white
  // space.
  static bool isPunctuation(const BRSearchUtil::String& token);
  static bool isPunctuation(const icu::UnicodeString& token);
  static bool isPunctuation(const UChar* text, int32_t length);
  static bool isPunctuationCodePoint(UChar32 c);

 private:
  struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
  };

  Language language = UNKNOWN_LANGUAGE;
  Encoding encoding = UNKNOWN_ENCODING;
  Format format = UNKNOWN_FORMAT;
  float goodness = 0.0f;
  std::unique_ptr<UConverter, ConverterClose> converter;
  icu::Locale locale;
  bool forceICU = false;
};
