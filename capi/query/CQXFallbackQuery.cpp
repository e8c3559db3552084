/*
 * Turns the user's text into a statement by one of three routes, chosen from the parse mode and
 * the tokens: the three-way fallback, a split at field aliases, or the inherited parser with the
 * fallback as its rescue. The split makes a child query over each token range; a plain range
 * becomes a fallback query in bag-of-words mode, so it takes the three-way route itself. The
 * alternatives are written one after another by a single scratch copy and then combined as
 * finished text.
 */
#include "capi/query/CQXFallbackQuery.h"

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/query/CQXBooleanQuery.h"
#include "capi/query/CQXInternalQuery.h"
#include "capi/query/CQXTaggedOrQuery.h"

using BRSearchUtil::String;
using LQ = CQXLocalizedQuery;

CQXFallbackQuery::CQXFallbackQuery(const String& userQuery, const String& searchField,
                                   CQXTokenizerConfig::Language queryLocale, int reserved)
    : CQXSearchBoxQuery(userQuery, searchField, queryLocale, reserved, true, true, true) {}

// Carries the strategy and the weights over, so a plain segment combines its alternatives in the
// same way as the whole query would.
CQXFallbackQuery::CQXFallbackQuery(const CQXFallbackQuery& other, size_t first, size_t last)
    : CQXSearchBoxQuery(other, first, last),
      fallbackStrategy(other.fallbackStrategy),
      phraseWeight(other.phraseWeight),
      nearWeight(other.nearWeight),
      andWeight(other.andWeight) {}

CQXFallbackQuery::~CQXFallbackQuery() = default;

String CQXFallbackQuery::getMainStatement() {
  const ParseMode mode = getParseMode();
  // Relies on PREFIX_SYNTAX being the lowest and BAG_OF_WORDS the highest mode. The check stands
  // outside the try below, so this error reaches the caller instead of starting the fallback.
  if (mode < PREFIX_SYNTAX || mode > BAG_OF_WORDS) {
    throw EQXSyntaxException("Internal error in getMainStatement");
  }
  String statement;
  if (mode == BAG_OF_WORDS) {
    statement = buildFallbackStatement();
  } else if (getNamesSearchableField() && !getSearchableFields().empty() && getHasFieldColon()) {
    statement = buildFieldSplitStatement();
  } else {
    try {
      statement = CQXSearchBoxQuery::getMainStatement();
    } catch (const EQXSyntaxException& error) {
      qxTrace(APIGlobals::TRACE_DETAIL, [&] {
        return "User query produced syntax error: " + String(error.getMessage()) +
               ". Retrying in bag-of-words mode.";
      });
      // An exception thrown here leaves the method, because a handler does not catch what is
      // thrown inside itself.
      statement = buildFallbackStatement();
    }
  }
  if (statement.getLength() == 0) throw EQXSyntaxException("Empty query");
  return statement;
}

// The phrase and near alternatives go without spell correction and
// normalisation; the AND alternative, or the one term of a single-term text,
// keeps them.
String CQXFallbackQuery::buildFallbackStatement() {
  // Copying into the base type is deliberate: getMainStatement on the copy runs the base version,
  // where this class's override would lead straight back here. The flag, mode and strategy changes
  // below also stay off this query.
  CQXSearchBoxQuery words(*this);
  words.setFlag(SPELLCORRECT, false);
  words.setFlag(NORM, false);
  words.setParseMode(BAG_OF_WORDS);
  auto statementOf = [&words](BagOfWordsStrategy strategy) {
    words.setBagOfWordsStrategy(strategy);
    return words.getMainStatement();
  };
  String phraseText = statementOf(ONE_PHRASE);
  const String nearText = statementOf(ORDERED_NEAR);
  String andText = statementOf(ALL_WORDS);
  // With both flags off, a single term gives the same text under all three strategies, so equal
  // texts mark it. The comparison has to come before the flags are restored, since only the plain
  // forms are comparable.
  const bool singleTerm = nearText == phraseText && andText == phraseText;
  const bool nearDiffers = nearText != phraseText;
  // Keeps a repeated alternative out: the AND text must differ from the phrase and, if the near
  // text is added, from that too.
  const bool andDiffers = andText != phraseText && (!nearDiffers || andText != nearText);

  words.setFlag(SPELLCORRECT, hasFlag(SPELLCORRECT));
  words.setFlag(NORM, hasFlag(NORM));
  if (singleTerm) {
    // Written again now that the flags are back. nearDiffers and andDiffers are both false for a
    // single term, so this text becomes the only clause.
    phraseText = statementOf(ONE_PHRASE);
  } else {
    andText = statementOf(ALL_WORDS);
  }

  const bool tagged = fallbackStrategy == TAGGED_OR;
  std::unique_ptr<CQXBooleanQuery> combination;
  if (tagged) {
    combination = std::make_unique<CQXTaggedOrQuery>(0);
  } else {
    combination = std::make_unique<CQXBooleanQuery>(CQXBooleanQuery::OR_QUERY);
  }
  auto add = [&](const String& text, const char* tag, float weight) {
    auto alternative = std::make_unique<CQXInternalQuery>(text);
    if (tagged) {
      // The cast holds because tagged also chose the concrete type of combination above.
      static_cast<CQXTaggedOrQuery&>(*combination).addClause(std::move(alternative), tag);
      return;
    }
    alternative->setWeight(weight);
    combination->addClause(std::move(alternative));
  };
  // A lone term stands in for the AND alternative and takes its weight: with phraseWeight 3 and
  // andWeight 1 it is weighted 1. Under TAGGED_OR it still carries the tag "phraseQ".
  add(phraseText, "phraseQ", singleTerm ? andWeight : phraseWeight);
  if (nearDiffers) add(nearText, "nearQ", nearWeight);
  if (andDiffers) add(andText, "andQ", andWeight);
  return combination->getQueryString();
}

// Each alias with its term becomes a clause read with operator syntax; the
// text between them is searched as a bag of words.
String CQXFallbackQuery::buildFieldSplitStatement() {
  CQXBooleanQuery segments(CQXBooleanQuery::AND_QUERY);
  const size_t count = getTokens().size();
  // With title as an alias, "red car title:blue" has the tokens red, car, title, colon, blue. The
  // first pass yields the plain segment [0, 2), the second starts at 2 and yields the field
  // segment.
  for (size_t start = 0; start < count;) {
    const Segment segment = findFieldSegment(start);
    if (segment.field) {
      auto clause = std::make_unique<CQXSearchBoxQuery>(*this, start, segment.end);
      clause->setParseMode(OPERATOR_SYNTAX);
      segments.addClause(std::move(clause));
    } else {
      auto clause = std::make_unique<CQXFallbackQuery>(*this, start, segment.end);
      clause->setParseMode(BAG_OF_WORDS);
      // A run without a word, such as a lone sign between two fields, would
      // AND in a clause that matches nothing.
      if (clause->hasTerms()) segments.addClause(std::move(clause));
    }
    start = segment.end;
  }
  return segments.getQueryString();
}

// Sets the strategy on a copy, so the clause keeps its own, and builds the bag of words directly
// without going through getMainStatement.
bool CQXFallbackQuery::hasTerms() {
  CQXSearchBoxQuery words(*this);
  words.setBagOfWordsStrategy(ALL_WORDS);
  return words.buildBagOfWordsStatement().getLength() != 0;
}

CQXFallbackQuery::Segment CQXFallbackQuery::findFieldSegment(size_t start) {
  const size_t count = getTokens().size();
  // A field colon needs an alias before it and a token after it, hence the bounds; isFieldColon
  // reads both neighbours and depends on them.
  for (size_t colon = start + 1; colon + 1 < count; ++colon) {
    if (!isFieldColon(colon, start)) continue;
    // Plain text before the alias is returned first. The next call then starts at the alias
    // itself, where colon - 1 equals start.
    if (colon - 1 > start) return Segment{colon - 1, false};
    size_t end = colon + 1;
    CQXQueryTermOrPhrase term = newTerm();
    StemSource stems(*this);
    // The term is parsed only to learn where it ends; term and stems are dropped, and the
    // segment's own query parses the same tokens again.
    parseTerm(end, term, stems);
    return Segment{end, true};
  }
  return Segment{count, false};
}

// The caller must make sure that a token follows the colon. No space may stand on either side of
// it: "title:blue" names a field, "title: blue" does not. The test against start also keeps colon
// - 1 from wrapping below zero.
bool CQXFallbackQuery::isFieldColon(size_t colon, size_t start) const {
  const std::vector<CQXQueryToken>& tokens = getTokens();
  if (colon <= start || !tokens[colon].isKind(LQ::OP_COLON)) return false;
  if (tokens[colon].getSpaceBefore() || tokens[colon + 1].getSpaceBefore()) return false;
  return getFieldTables().aliasToField.count(fieldNameOf(tokens[colon - 1])) != 0;
}
