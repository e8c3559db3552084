/*
 * Decides which operator, if any, a token's text stands for. Each language's table is filled from
 * punctuation common to all languages and from one row of words, where a word's position gives its
 * operator. The tables are built together at the first lookup and handed out as shared objects, so
 * a change through addOperator or removeOperator shows for every holder of that table. Lookups
 * fall back instead of failing: a language without a table gets the English one, and a text
 * without an entry gets OP_TEXT.
 */
#include "capi/query/CQXLocalizedQuery.h"

#include <memory>

using BRSearchUtil::String;
using Config = CQXTokenizerConfig;
using Op = CQXLocalizedQuery::QueryOperator;

namespace {

struct PunctuationKey {
  const char* key;
  Op op;
};

// Every language shares these. Three of them are entity texts: a token's
// lower-cased text carries the double quote, ampersand and less-than sign so.
constexpr PunctuationKey kPunctuation[] = {
    {"(", Op::OP_OPEN_PAREN},    {")", Op::OP_CLOSE_PAREN}, {"&lt;", Op::OP_OPEN_ANGLE},
    {">", Op::OP_CLOSE_ANGLE},   {"&quot;", Op::OP_QUOTE},  {"/", Op::OP_SLASH},
    {"&amp;", Op::OP_AMPERSAND}, {"|", Op::OP_BAR},         {",", Op::OP_COMMA},
    {"+", Op::OP_PLUS},          {"-", Op::OP_MINUS},       {"*", Op::OP_STAR},
    {":", Op::OP_COLON},
};

// The word operators must stay one run without gaps, because the constructor computes them from a
// position. OP_COLON, with the value 40, lies outside the run and comes from the punctuation
// table.
constexpr int kFirstWord = Op::OP_AND;
// 38 - 17 + 1 = 22 words for each language.
constexpr int kWordCount = Op::OP_SUBSTRING - Op::OP_AND + 1;

// The words of operators OP_AND to OP_SUBSTRING, in that order, in UTF-8.
struct LanguageWords {
  Config::Language language;
  const char* name;
  // Each row needs all 22 words. A shorter row would still compile and leave null pointers at its
  // end, which the constructor would pass on as keys.
  const char* words[kWordCount];
};

// Position decides the meaning: "oder" is at index 1 of the German row, so it becomes 17 + 1 = 18,
// OP_OR. English must stay the first row, since wordsOf falls back to row 0.
constexpr LanguageWords kLanguageWords[] = {
    {Config::ENGLISH,
     "English",
     {"and",  "or",       "not",      "accrue",    "any",     "all",      "near", "order",
      "word", "phrase",   "sentence", "paragraph", "field",   "contains", "in",   "stem",
      "like", "wildcard", "starts",   "ends",      "matches", "substring"}},
    {Config::DANISH,
     "Danish",
     {"og",   "eller",    "ikke",    "påløbe",   "enhver",  "alle",       "nær", "bestilling",
      "ord",  "frase",    "sætning", "paragraf", "felt",    "indeholder", "i",   "stilk",
      "lide", "wildcard", "starter", "slutter",  "matches", "understring"}},
    {Config::DUTCH, "Dutch", {"and",    "or",       "not",     "accrue",   "elk",      "alle",
                              "near",   "order",    "word",    "phrase",   "sentence", "paragraph",
                              "veld",   "contains", "in",      "stem",     "zoals",    "wildcard",
                              "starts", "ends",     "matches", "substring"}},
    {Config::FINNISH,
     "Finnish",
     {"ja",      "tai",      "ei",        "lisää",        "mikätahansa", "kaikki",
      "lähellä", "pyyntö",   "sana",      "ilmaus",       "lause",       "kappale",
      "kenttä",  "sisältää", "kohteessa", "runko",        "kuten",       "yleismerkki",
      "alkaa",   "loppuu",   "täsmää",    "alamerkkijono"}},
    {Config::FRENCH,
     "French",
     {"et",        "ou",     "sauf",       "cumul",      "quelconque", "all",   "proche",
      "ordre",     "mot",    "expression", "phrase",     "paragraphe", "champ", "contenu",
      "dans",      "racine", "comme",      "troncature", "début",      "fin",   "correspondance",
      "souschaîne"}},
    {Config::GERMAN,
     "German",
     {"und",        "oder", "nicht",  "aufbau",   "beliebig", "alle", "nahe",
      "bestellung", "wort", "phrase", "satz",     "absatz",   "feld", "enthält",
      "in",         "stem", "gleich", "wildcard", "start",    "ende", "übereinstimmungen",
      "substring"}},
    {Config::ITALIAN,
     "Italian",
     {"e",      "o",         "non",         "cumulo",      "qualsiasi", "tutti",
      "vicino", "ordine",    "parola",      "espressione", "frase",     "paragrafo",
      "campo",  "contenuto", "in",          "radice",      "come",      "caratterejolly",
      "inizio", "fine",      "concordanza", "sottostringa"}},
    {Config::BOKMAL,
     "Bokmal",
     {"og",   "eller",     "ikke",    "akkumulering", "vilkårlig", "alle",       "nær", "orden",
      "ord",  "frase",     "setning", "avsnitt",      "felt",      "inneholder", "in",  "stamme",
      "like", "jokertegn", "starter", "ender",        "samsvar",   "delstreng"}},
    {Config::NYNORSK,
     "Nynorsk",
     {"og",   "eller",     "ikke",    "akkumulering", "vilkårlig", "alle",       "nær", "orden",
      "ord",  "frase",     "setning", "avsnitt",      "felt",      "inneholder", "in",  "stamme",
      "like", "jokertegn", "starter", "ender",        "samsvar",   "delstreng"}},
    {Config::PORTUGUESE,
     "Portuguese",
     {"e",        "ou",      "salvo",     "acumulação", "um",       "tudo",  "próximo",
      "ordem",    "palavra", "expressão", "frase",      "pargrafo", "campo", "conteúdo",
      "em",       "raiz",    "como",      "car",        "início",   "fim",   "correspondência",
      "subcadeia"}},
    {Config::SPANISH,
     "Spanish",
     {"y",        "o",       "excepto",   "cúmulo",  "cualquiera", "todo",  "cercano",
      "orden",    "palabra", "expresión", "frase",   "p",          "campo", "contenido",
      "en",       "raíz",    "como",      "comodín", "inicio",     "fin",   "correspondencia",
      "subcadena"}},
    {Config::SWEDISH,
     "Swedish",
     {"och", "eller", "inte",    "addera",   "någon",   "alla",       "nära", "ordning",
      "ord", "fras",  "mening",  "paragraf", "fält",    "innehåller", "i",    "huvud",
      "som", "joker", "startar", "avslutar", "matchar", "delsträng"}},
};

// The result refers to the constant table, so it stays valid after the call. A language without a
// row gets the English words and also the English name.
const LanguageWords& wordsOf(Config::Language language) {
  for (const auto& row : kLanguageWords) {
    if (row.language == language) return row;
  }
  return kLanguageWords[0];
}

using Registry = std::map<Config::Language, std::unique_ptr<CQXLocalizedQuery>>;

// English under its own value and, as a table of its own, under the unknown
// language; the other languages follow.
Registry buildRegistry() {
  Registry registry;
  for (const auto& row : kLanguageWords) {
    registry.emplace(row.language, std::make_unique<CQXLocalizedQuery>(row.language));
  }
  // A separate object, so operators added to or removed from the table for ENGLISH leave the one
  // for UNKNOWN_LANGUAGE as it was, and the other way round.
  registry.emplace(Config::UNKNOWN_LANGUAGE,
                   std::make_unique<CQXLocalizedQuery>(CQXLocalizedQuery::DEFAULT_LANGUAGE));
  return registry;
}

Registry& registry() {
  // A local static is initialised once even if several threads arrive together; the later ones
  // wait until the tables are complete.
  static Registry tables = buildRegistry();
  return tables;
}

}  // namespace

CQXLocalizedQuery::CQXLocalizedQuery(Config::Language language) {
  // emplace keeps an entry that is already there. Punctuation therefore goes before words, and if
  // a row held the same word twice, the earlier position would count.
  for (const auto& entry : kPunctuation) operators.emplace(entry.key, entry.op);
  const LanguageWords& row = wordsOf(language);
  for (int i = 0; i < kWordCount; ++i) {
    // Index 6, for example, gives 17 + 6 = 23, OP_NEAR.
    operators.emplace(row.words[i], static_cast<QueryOperator>(kFirstWord + i));
  }
  languageName = row.name;
}

CQXLocalizedQuery::~CQXLocalizedQuery() = default;

// The pointer belongs to the registry and must not be deleted. The tables are held through
// unique_ptr, so it stays valid until the registry is destroyed at process end.
CQXLocalizedQuery* CQXLocalizedQuery::getLocalizedQuery(Config::Language language) {
  Registry& tables = registry();
  auto found = tables.find(language);
  // Unlike UNKNOWN_LANGUAGE, such a language shares the very table registered for ENGLISH, with
  // any changes made to it.
  if (found == tables.end()) found = tables.find(DEFAULT_LANGUAGE);
  return found->second.get();
}

CQXLocalizedQuery::QueryOperator CQXLocalizedQuery::getOperator(const String& lowerText) const {
  // The transparent comparator lets the map search with a view, so no std::string is built for
  // each token. The view takes its length from the String, so the text is matched as a whole and
  // not as a prefix.
  auto found = operators.find(std::string_view(lowerText, lowerText.getLength()));
  return found == operators.end() ? OP_TEXT : found->second;
}

bool CQXLocalizedQuery::addOperator(QueryOperator op, const char* word) {
  if (op == OP_TEXT || word == nullptr || *word == 0) return false;
  // A word has one operator, but an operator may have several words. Adding a known word under
  // another operator takes the old meaning away from it.
  operators.insert_or_assign(word, op);
  return true;
}

// Removes one entry per call. If "plus" was added to the English table as OP_AND, the first call
// for OP_AND erases "and", which sorts earlier, and the second erases "plus". Callers that want an
// operator gone altogether repeat the call until it returns false.
bool CQXLocalizedQuery::removeOperator(QueryOperator op) {
  for (auto entry = operators.begin(); entry != operators.end(); ++entry) {
    if (entry->second == op) {
      // The erased iterator may not be advanced, so the loop has to end here.
      operators.erase(entry);
      return true;
    }
  }
  return false;
}
