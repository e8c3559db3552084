#include "capi/query/CQXBaseQuery.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "capi/base/APIGlobals.h"
#include "capi/base/CommandValue.h"
#include "capi/util/CQXBufferTokenSource.h"
#include "capi/util/CQXTokenizer.h"

using BRSearchUtil::String;
using Config = CQXTokenizerConfig;

namespace {

constexpr const char* kModifierNames[] = {"SPELLCORRECT", "NORM", "RELATED"};

// The tokenizer set-up of query text: configuration, a copy of the text and
// the tokenizer over both, released together.
struct QueryTokenizer {
  QueryTokenizer(Config::Language language, Config::Encoding encoding, const String& text)
      : config(language, encoding, Config::PLAINTEXT),
        source(text, text.getLength()),
        tokenizer(config, source, false) {}

  Config config;
  CQXBufferTokenSource source;
  CQXTokenizer tokenizer;
};

// Nothing but white space, as the tokenizers see it: such a text has no token
// in any language.
bool isBlank(const String& text) {
  icu::UnicodeString unicode;
  Config::utf8ToUnicode(text, unicode);
  for (int32_t at = 0; at < unicode.length(); at = unicode.moveIndex32(at, 1)) {
    if (!u_isUWhiteSpace(unicode.char32At(at))) return false;
  }
  return true;
}

}  // namespace

CQXBaseQuery::CQXBaseQuery(Config::Language language) : language(language) {}

CQXBaseQuery::CQXBaseQuery(const CQXBaseQuery& other)
    : IQXQuery(other),
      language(other.language),
      encoding(other.encoding),
      weight(other.weight),
      flags(other.flags) {}

CQXBaseQuery::~CQXBaseQuery() = default;

const char* CQXBaseQuery::getModifierName(QXModifiedQueryType type) {
  if (type < 0 || type >= static_cast<int>(std::size(kModifierNames))) return nullptr;
  return kModifierNames[type];
}

String CQXBaseQuery::getQueryString() {
  String statement = getMainStatement();
  if (statement.getLength() == 0) return String();
  const bool weighted = weight != 1.0f;
  String text = weighted ? "(" : "";
  text += statement;
  for (const auto& clause : scoring) text += clause->getScoringString();
  if (weighted) text += ")[" + String(weight, "%G") + "]";
  return text;
}

void CQXBaseQuery::appendScoring(std::unique_ptr<CQXScoring> clause) {
  scoring.push_back(std::move(clause));
}

void CQXBaseQuery::addScoringMethod(const String& field, float clauseWeight, float defaultScore,
                                    bool multiplied) {
  CommandValue::check(field, CommandValue::WORD, "Scoring field");
  appendScoring(std::make_unique<CQXRankScoring>(field, clauseWeight, defaultScore,
                                                 multiplied && !scoring.empty()));
}

void CQXBaseQuery::addScoringMethod(const String& field, float clauseWeight, float defaultScore) {
  addScoringMethod(field, clauseWeight, defaultScore, false);
}

void CQXBaseQuery::addScoringMethod(const String& field, float clauseWeight) {
  addScoringMethod(field, clauseWeight, 0.0f, false);
}

void CQXBaseQuery::addScoringMethod(const String& field) {
  addScoringMethod(field, 1.0f, 0.0f, false);
}

void CQXBaseQuery::addScoringMethod(QXScoringMethod method, float clauseWeight, bool multiplied) {
  appendScoring(
      std::make_unique<CQXTermScoring>(method, clauseWeight, multiplied && !scoring.empty()));
}

void CQXBaseQuery::addScoringMethod(QXScoringMethod method, float clauseWeight) {
  addScoringMethod(method, clauseWeight, false);
}

void CQXBaseQuery::addScoringMethod(QXScoringMethod method) {
  addScoringMethod(method, 1.0f, false);
}

void CQXBaseQuery::setFlag(QXModifiedQueryType type, bool on) {
  const unsigned bit = 1u << type;
  flags = on ? (flags | bit) : (flags & ~bit);
}

void CQXBaseQuery::tokenize(const String& userTerms, std::vector<CQXQueryToken>& tokens) {
  qxTrace(APIGlobals::TRACE_DETAIL, [&] {
    return "CQXBaseQuery::tokenize() userTerms <" + userTerms + "> with language code " +
           Config::getLanguageCode(language) + " and encoding code " +
           Config::getEncodingName(encoding);
  });
  // A tokenizer left to detect the language would fail on a blank text, for
  // want of anything to detect it from.
  if (isBlank(userTerms)) return;
  QueryTokenizer set(language, encoding, userTerms);
  String text;
  String lowered;
  bool spaceBefore = false;
  bool isPunctuation = false;
  unsigned count = 0;
  while (set.tokenizer.nextToken(text, spaceBefore, isPunctuation)) {
    set.config.toLower(text, lowered);
    tokens.emplace_back(text, lowered, isPunctuation, spaceBefore);
    ++count;
    qxTrace(APIGlobals::TRACE_DETAIL,
            [&] { return "  CQXBaseQuery::tokenize() token " + String(count) + ": " + text; });
  }
}

String CQXBaseQuery::getTokenText(const String& value) {
  QueryTokenizer set(language, encoding, value);
  String text;
  set.tokenizer.getTokenText(text);
  return text;
}

struct CQXBaseQuery::StemSource::SetUp : QueryTokenizer {
  using QueryTokenizer::QueryTokenizer;
};

CQXBaseQuery::StemSource::StemSource(const CQXBaseQuery& query) : query(query) {}

CQXBaseQuery::StemSource::~StemSource() = default;

// A query of unknown language would have the tokenizer detect the language of
// an empty text, which cannot succeed; such a query simply has no stems.
unsigned CQXBaseQuery::StemSource::getStems(const String& word, String& stems) {
  stems = "";
  if (query.language == Config::UNKNOWN_LANGUAGE) return 0;
  if (!setUp) setUp = std::make_unique<SetUp>(query.language, query.encoding, String());
  return setUp->tokenizer.getStems(word, stems);
}

unsigned CQXBaseQuery::getStems(const String& word, String& stems) {
  return StemSource(*this).getStems(word, stems);
}
