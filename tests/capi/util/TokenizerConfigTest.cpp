#include <gtest/gtest.h>

#include <string>

#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXTokenizerConfig.h"

namespace {

using Config = CQXTokenizerConfig;

template <typename Exception, typename Call>
std::string messageOf(Call call) {
  try {
    call();
  } catch (const Exception& failure) {
    return failure.what();
  }
  return "<no exception>";
}

TEST(TokenizerConfigTest, LanguageFromCode) {
  const struct {
    const char* code;
    int language;
  } found[] = {{"EN", 7}, {"en", 7},  {"zh_CN", 2}, {"zh_tw", 3}, {"--", 1},
               {"zz", 0}, {"iw", 13}, {"tr", 61},   {"vi", 63}};
  for (const auto& c : found) {
    EXPECT_EQ(Config::getLanguageFromCode(c.code), c.language) << c.code;
  }
  EXPECT_EQ(messageOf<EQXIllegalArgumentException>([] { Config::getLanguageFromCode("eng"); }),
            "Language code must be a 2 character ISO639 code or a language code plus a country "
            "code, separated by underscore. Code was eng");
  // Konkani's three-letter code can never be looked up.
  EXPECT_THROW(Config::getLanguageFromCode("kok"), EQXIllegalArgumentException);
  EXPECT_EQ(messageOf<EQXIllegalArgumentException>([] { Config::getLanguageFromCode("xx"); }),
            "Unsupported language code xx");
  EXPECT_THROW(Config::getLanguageFromCode("<>"), EQXIllegalArgumentException);
}

TEST(TokenizerConfigTest, NamesAsDetectionReportsThem) {
  EXPECT_EQ(Config::languageFromString("english"), Config::ENGLISH);
  EXPECT_EQ(Config::languageFromString("en"), Config::ENGLISH);
  EXPECT_EQ(Config::languageFromString("hebrew"), Config::HEBREW);
  EXPECT_EQ(Config::languageFromString("ukranian"), Config::UKRAINIAN);
  EXPECT_EQ(Config::languageFromString("<unknown_language>"), Config::UNKNOWN_LANGUAGE);
  EXPECT_EQ(messageOf<EQXTokenizerException>([] { Config::languageFromString("English"); }),
            "unsupported language: English");
  EXPECT_THROW(Config::languageFromString("<last_language>"), EQXTokenizerException);

  EXPECT_EQ(Config::encodingFromName("utf_32"), Config::UTF_32);
  EXPECT_EQ(Config::encodingFromName("<unknown_encoding>"), Config::UNKNOWN_ENCODING);
  EXPECT_EQ(messageOf<EQXTokenizerException>([] { Config::encodingFromName("<last_encoding>"); }),
            "unsupported encoding: <last_encoding>");
  EXPECT_EQ(Config::formatFromName("<unknown_format>"), Config::UNKNOWN_FORMAT);
  EXPECT_EQ(Config::formatFromName("html"), Config::HTML);
  EXPECT_EQ(messageOf<EQXTokenizerException>([] { Config::formatFromName("<last_format>"); }),
            "unsupported format: <last_format>");

  EXPECT_STREQ(Config::getLanguageCode(Config::SIMPLIFIED_CHINESE), "zh_cn");
  EXPECT_STREQ(Config::getLanguageName(Config::LAST_LANGUAGE), "<last_language>");
  EXPECT_STREQ(Config::getEncodingName(Config::CP_1252), "cp_1252");
  EXPECT_STREQ(Config::getFormatName(Config::PLAINTEXT), "plaintext");
}

TEST(TokenizerConfigTest, KindAndLocaleFollowTheLanguage) {
  const struct {
    Config::Language language;
    bool kit;
    const char* locale;
  } cases[] = {
      {Config::TURKISH, true, "tr"},
      {Config::HEBREW, false, "he"},
      {Config::HEBREW_OLD_CODE, false, "iw"},
      {Config::DEFAULT_LANGUAGE, false, "en"},
      {Config::SIMPLIFIED_CHINESE, true, "zh_CN"},
      {Config::TRADITIONAL_CHINESE, true, "zh_TW"},
      {Config::THAI, false, "th"},
  };
  for (const auto& c : cases) {
    Config config(c.language, Config::UTF_8, Config::PLAINTEXT);
    EXPECT_EQ(config.usesInxight(), c.kit) << c.locale;
    EXPECT_EQ(config.getTokenizerKind(), c.kit ? Config::INXIGHT_TOKENIZER : Config::ICU_TOKENIZER);
    EXPECT_STREQ(config.getLocale().getName(), c.locale);
  }
  Config unknown;
  EXPECT_TRUE(unknown.usesInxight());  // detection decides
  EXPECT_STREQ(unknown.getLocale().getName(), icu::Locale::getDefault().getName());
  EXPECT_EQ(unknown.getGoodness(), 0.0f);
  EXPECT_FALSE(unknown.getForceICU());
}

TEST(TokenizerConfigTest, LowerCasingAndPunctuation) {
  Config english(Config::DEFAULT_LANGUAGE, Config::UTF_8, Config::PLAINTEXT);
  BRSearchUtil::String lowered;
  EXPECT_TRUE(english.toLower("ABC", lowered));
  EXPECT_STREQ(lowered, "abc");
  EXPECT_FALSE(english.toLower("abc", lowered));
  EXPECT_STREQ(lowered, "abc");
  Config turkish(Config::TURKISH, Config::UTF_8, Config::PLAINTEXT);
  EXPECT_TRUE(turkish.toLower("I", lowered));
  EXPECT_STREQ(lowered, "\xC4\xB1");  // dotless i

  EXPECT_TRUE(Config::isPunctuation(BRSearchUtil::String(".")));
  EXPECT_TRUE(Config::isPunctuation(BRSearchUtil::String("\xE2\x80\x94")));      // em dash
  EXPECT_TRUE(Config::isPunctuation(BRSearchUtil::String("\xF0\x9F\x98\x80")));  // emoji
  EXPECT_FALSE(Config::isPunctuation(BRSearchUtil::String("..")));
  EXPECT_FALSE(Config::isPunctuation(BRSearchUtil::String("a")));
  EXPECT_FALSE(Config::isPunctuation(BRSearchUtil::String("7")));
  EXPECT_FALSE(Config::isPunctuation(BRSearchUtil::String(" ")));
  EXPECT_FALSE(Config::isPunctuation(BRSearchUtil::String("")));
}

}  // namespace
