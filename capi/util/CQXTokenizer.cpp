#include "capi/util/CQXTokenizer.h"

#include <unicode/ustring.h>

#include <cstring>
#include <string_view>

#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXIcuBasicTokenizer.h"
#include "capi/util/CQXInxightBasicTokenizer.h"
#include "capi/util/TokenStreamText.h"

namespace {

using Config = CQXTokenizerConfig;

std::u16string_view viewOf(const icu::UnicodeString& text) {
  return {text.getBuffer(), static_cast<size_t>(text.length())};
}

bool isAscii(std::u16string_view text) {
  for (char16_t unit : text) {
    if (unit >= 0x80) return false;
  }
  return true;
}

// Languages whose lower-casing changes plain ASCII letters (the dotted and
// dotless i).
constexpr const char* kSpecialAsciiCasing[] = {"tr", "az"};

}  // namespace

CQXTokenizer::CQXTokenizer(CQXTokenizerConfig& config, CQXTokenSource& source, bool indexing)
    : config(&config), source(&source), indexing(indexing) {
  chooseWordTokenizer();
}

CQXTokenizer::CQXTokenizer(CQXTokenizerConfig& config, CQXTokenSource& source, bool indexing,
                           std::unique_ptr<CQXBasicTokenizer> wordTokenizer)
    : config(&config),
      source(&source),
      basicTokenizer(std::move(wordTokenizer)),
      indexing(indexing) {}

CQXTokenizer::~CQXTokenizer() = default;

// The kit takes the languages it handles and text whose language is still to
// be detected; when detection finds a language for ICU, ICU starts over from
// the source's first byte.
void CQXTokenizer::chooseWordTokenizer() {
  if (config->usesInxight()) {
    basicTokenizer = std::make_unique<CQXInxightBasicTokenizer>(*config, *source, indexing);
    if (config->usesInxight()) return;
    basicTokenizer.reset();
    source->reset();
  }
  useIcuTokenizer();
}

void CQXTokenizer::useIcuTokenizer() {
  if (config->getLanguage() == Config::UNKNOWN_LANGUAGE) {
    throw EQXTokenizerException("CQXTokenizer: unknown language for ICU tokenizer");
  }
  if (config->getEncoding() == Config::UNKNOWN_ENCODING) {
    throw EQXTokenizerException("CQXTokenizer: unknown encoding for ICU tokenizer");
  }
  if (config->getFormat() == Config::UNKNOWN_FORMAT) {
    throw EQXTokenizerException("CQXTokenizer: unknown format for ICU tokenizer");
  }
  if (config->getFormat() == Config::HTML && !source->canParseHTML()) {
    throw EQXTokenizerException("CQXTokenizer: source is unable to parse HTML for ICU");
  }
  basicTokenizer = std::make_unique<CQXIcuBasicTokenizer>(*config, *source);
}

void CQXTokenizer::reset() {
  source->reset();
  firstToken = true;
  tokenLimit = DEFAULT_TOKEN_LIMIT;
  basicTokenizer->reset();
}

bool CQXTokenizer::nextToken(BRSearchUtil::String& out, bool& spaceBefore, bool& isPunctuation) {
  if (!basicTokenizer->nextToken(token, spaceBefore)) return false;
  isPunctuation = Config::isPunctuation(token);
  config->unicodeToUtf8(token, out, false);
  return true;
}

bool CQXTokenizer::nextVariant(BRSearchUtil::String& out) {
  if (!basicTokenizer->nextVariant(variant)) return false;
  config->unicodeToUtf8(variant, out, false);
  return true;
}

bool CQXTokenizer::asciiLowerCaseIsExact() const {
  const char* language = config->getLocale().getLanguage();
  for (const char* special : kSpecialAsciiCasing) {
    if (std::strcmp(language, special) == 0) return false;
  }
  return true;
}

void CQXTokenizer::lower(const icu::UnicodeString& word, std::u16string& out) const {
  const std::u16string_view surface = viewOf(word);
  if (!lowerCase) {
    out.assign(surface);
    return;
  }
  if (asciiLowerExact && isAscii(surface)) {
    out.resize(surface.size());
    for (size_t i = 0; i < surface.size(); ++i) {
      const char16_t unit = surface[i];
      out[i] = (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit + 32) : unit;
    }
    return;
  }
  // Full case mapping can grow the text; retry once with the size ICU asks for.
  out.resize(surface.size() + 8);
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        u_strToLower(out.data(), static_cast<int32_t>(out.size()), surface.data(),
                     static_cast<int32_t>(surface.size()), config->getLocale().getName(), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(static_cast<size_t>(length));
      continue;
    }
    if (U_FAILURE(status)) break;
    out.resize(static_cast<size_t>(length));
    return;
  }
  out.assign(surface);
}

void CQXTokenizer::collectVariants(const icu::UnicodeString& word, const std::u16string& low) {
  keptVariants.clear();
  if (!addVariants) return;
  while (basicTokenizer->nextVariant(variant)) {
    const std::u16string_view form = viewOf(variant);
    if (form != viewOf(word) && form != std::u16string_view(low)) keptVariants.push_back(variant);
  }
}

bool CQXTokenizer::joinsPrevious(bool spaceBefore) {
  if (firstToken) {
    firstToken = false;
    return false;
  }
  return !spaceBefore;
}

void CQXTokenizer::writeSurface(const icu::UnicodeString& word, std::u16string& out) const {
  if (Config::isPunctuation(word)) {
    out += tokentext::kPunctuation;
    tokentext::appendEscapedPunctuation(out, word.getBuffer(), word.length());
  } else {
    out += viewOf(word);
  }
}

void CQXTokenizer::writeToken(const icu::UnicodeString& word, bool spaceBefore,
                              std::u16string& out) {
  lower(word, lowered);
  collectVariants(word, lowered);
  const bool needLower = lowerCase && std::u16string_view(lowered) != viewOf(word);
  const bool group = needLower || !keptVariants.empty();
  if (joinsPrevious(spaceBefore)) out += tokentext::kJoiner;
  if (group) out += tokentext::kOpenGroup;
  writeSurface(word, out);
  out += u' ';
  if (needLower) {
    out += tokentext::kOpenGroup;
    out += lowered;
    out += u' ';
  }
  for (const icu::UnicodeString& form : keptVariants) {
    out += tokentext::kOpenGroup;
    out += viewOf(form);
    out += tokentext::kVariantMark;
  }
  if (group) out += tokentext::kCloseGroup;
}

void CQXTokenizer::finish(std::u16string& unicode, BRSearchUtil::String& out, bool append) {
  tokentext::sanitise(unicode);
  config->unicodeToUtf8(unicode.data(), static_cast<int32_t>(unicode.size()), out, append);
}

bool CQXTokenizer::nextTokenText(BRSearchUtil::String& chunk) {
  asciiLowerExact = asciiLowerCaseIsExact();
  text.clear();
  bool spaceBefore = false;
  unsigned count = 0;
  while (basicTokenizer->nextToken(token, spaceBefore)) {
    writeToken(token, spaceBefore, text);
    if (++count > tokenLimit) break;
  }
  if (text.empty()) return false;
  finish(text, chunk, false);
  return true;
}

namespace {

// Up to five alternatives built from one form of each word, walked depth
// first with the first word outermost.
std::u16string phraseCombinations(const std::vector<std::vector<std::u16string>>& formLists) {
  constexpr int kMaxCombinations = 5;
  std::u16string out;
  std::vector<size_t> choice(formLists.size(), 0);
  for (int made = 0; made < kMaxCombinations; ++made) {
    out += tokentext::kOpenGroup;
    for (size_t list = 0; list < formLists.size(); ++list) {
      out += formLists[list][choice[list]];
      out += u' ';
    }
    size_t list = formLists.size();
    while (list > 0 && ++choice[list - 1] == formLists[list - 1].size()) choice[--list] = 0;
    if (list == 0) break;
  }
  return out;
}

}  // namespace

bool CQXTokenizer::getPhraseTokenText(BRSearchUtil::String& out) {
  asciiLowerExact = asciiLowerCaseIsExact();
  std::u16string surface(tokentext::kOpenGroup);
  std::u16string lowerPhrase(tokentext::kOpenGroup);
  std::u16string pending;
  std::vector<std::vector<std::u16string>> formLists;
  unsigned variantsFound = 0;
  bool spaceBefore = false;
  while (basicTokenizer->nextToken(token, spaceBefore)) {
    if (joinsPrevious(spaceBefore)) {
      surface += tokentext::kJoiner;
      lowerPhrase += tokentext::kJoiner;
      pending += tokentext::kJoiner;
    }
    if (Config::isPunctuation(token)) {
      std::u16string item(tokentext::kPunctuation);
      tokentext::appendEscapedPunctuation(item, token.getBuffer(), token.length());
      item += u' ';
      surface += item;
      lowerPhrase += item;
      pending += item;
      continue;
    }
    surface += viewOf(token);
    surface += u' ';
    lower(token, lowered);
    if (lowerCase) {
      lowerPhrase += lowered;
      lowerPhrase += u' ';
    }
    if (!addVariants) continue;
    std::vector<std::u16string>& forms = formLists.emplace_back();
    while (basicTokenizer->nextVariant(variant)) {
      const std::u16string_view form = viewOf(variant);
      if (form == viewOf(token) || form == std::u16string_view(lowered)) continue;
      forms.push_back(pending + std::u16string(form) + std::u16string(tokentext::kVariantMark));
      pending.clear();
      ++variantsFound;
    }
    if (forms.empty()) {
      forms.push_back(pending + lowered);
      pending.clear();
    }
  }
  if (!pending.empty() && variantsFound > 0) formLists.push_back({pending});

  finish(surface, out, false);
  if (lowerCase && lowerPhrase != surface) finish(lowerPhrase, out, true);
  if (variantsFound > 0) {
    std::u16string combinations = phraseCombinations(formLists);
    finish(combinations, out, true);
  }
  out += "\\} ";
  return true;
}

void CQXTokenizer::getTokenText(BRSearchUtil::String& out) {
  std::u16string plain;
  bool spaceBefore = false;
  while (basicTokenizer->nextToken(token, spaceBefore)) {
    if (joinsPrevious(spaceBefore)) plain += tokentext::kJoiner;
    if (Config::isPunctuation(token)) {
      tokentext::appendEscapedPunctuation(plain, token.getBuffer(), token.length());
    } else {
      plain += viewOf(token);
    }
    plain += u' ';
  }
  icu::UnicodeString trimmed(plain.data(), static_cast<int32_t>(plain.size()));
  trimmed.trim();
  config->unicodeToUtf8(trimmed, out, true);
}

unsigned CQXTokenizer::getStems(const BRSearchUtil::String& word, BRSearchUtil::String& stems) {
  stems = "";
  BRSearchUtil::String list;
  if (basicTokenizer->getStems(word, list) == 0) return 0;
  const std::string_view all(list, list.getLength());
  const std::string_view surface(word, word.getLength());
  unsigned count = 0;
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find(' ', start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view stem = all.substr(start, end - start);
    start = end + 1;
    if (stem.empty()) continue;
    if (stem != surface) {
      stems.append(stem.data(), static_cast<unsigned>(stem.size()));
      stems += " ";
      ++count;
    }
    stems.append(stem.data(), static_cast<unsigned>(stem.size()));
    stems += "_ ";
    ++count;
  }
  return count;
}
