/*
 * Turns a query plan into the XML reply in one pass through run. Xapian first delivers the
 * matches; if the plan has ranks or a sort field, these are rescored, sorted and cut to the
 * printed range here, otherwise Xapian cuts the range itself. The tagged clauses are then run
 * against the printed documents alone, and finally each stored document is read back and written
 * with its fields, tags and excerpts. The helpers read token-stream units, so cuts and excerpts
 * fall between units and not inside a group.
 */
#include "platform/node/Searcher.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>

#include "platform/node/Index.h"
#include "platform/node/NodeError.h"
#include "platform/node/NumberText.h"
#include "platform/node/ReplyWriter.h"
#include "platform/node/StoredDoc.h"
#include "platform/node/TokenStream.h"

namespace node {
namespace {

// One match on its way to the reply. sortKey stays empty unless the plan names a sort field, and
// then the score alone decides the order.
struct Hit {
  Xapian::docid id;
  double score;
  std::string sortKey;
};

// Picks the Xapian weighting by metric name: "tfidf" gives TfIdfWeight with "ntn", while "bool"
// and "flat" give BoolWeight, which scores no document above another. A name that is not in the
// table, the empty one included, falls through to BM25.
std::unique_ptr<Xapian::Weight> weightingFor(const std::string& metric) {
  static constexpr struct {
    const char* metric;
    const char* tfidf;  // normalisations of TfIdfWeight; null for the boolean weight
  } table[] = {{"bool", nullptr}, {"flat", nullptr}, {"tf", "nnn"},      {"logtf", "lnn"},
               {"idf", "btn"},    {"tfidf", "ntn"},  {"logtfidf", "ltn"}};
  for (const auto& entry : table) {
    if (metric != entry.metric) continue;
    if (entry.tfidf == nullptr) return std::make_unique<Xapian::BoolWeight>();
    return std::make_unique<Xapian::TfIdfWeight>(entry.tfidf);
  }
  return std::make_unique<Xapian::BM25Weight>();
}

// Gives the text by which a document is sorted. A missing field gives an empty key, which comes
// first in ascending order and last in descending order. With tokens above 0, a field that is not
// numeric counts only with its first units, so documents that agree in these tie and are ordered
// by score.
std::string sortKey(const StoredDoc& doc, const std::string& field, int tokens) {
  const StoredField* stored = doc.find(field);
  if (stored == nullptr) return {};
  if (isNumericType(stored->type) || tokens <= 0) return doc.text(field);
  std::vector<TokenUnit> units = readTokenStream(stored->content);
  std::string text;
  for (int i = 0; i < tokens && i < static_cast<int>(units.size()); ++i)
    text += units[i].text + ' ';
  return plainText(text);
}

// The content of a text field cut to its first units.
std::string firstUnits(const std::string& content, int count) {
  // The unit texts keep their markers, so the result is still token-stream text, and a group
  // counts as one unit however many forms it holds.
  std::vector<TokenUnit> units = readTokenStream(content);
  std::string text;
  for (int i = 0; i < count && i < static_cast<int>(units.size()); ++i) text += units[i].text + ' ';
  return text;
}

void writeField(ReplyWriter& reply, const StoredField& field, int termsPerField) {
  ReplyWriter::Attributes attributes{{"name", field.name}};
  if (!field.type.empty()) attributes.emplace_back("type", field.type);
  if (!field.value.empty()) attributes.emplace_back("value", field.value);
  // Numeric fields carry their number in the value attribute, so this is written as the element's
  // text too. Only text fields, those with an empty type, are cut; a termsPerField of 0 leaves
  // them whole.
  std::string content = isNumericType(field.type) ? field.value : field.content;
  if (termsPerField > 0 && field.type.empty()) content = firstUnits(content, termsPerField);
  reply.element("field", content, attributes);
}

// Writes at most one excerpt per field, around the first unit that holds a matched form. Matched
// terms have the shape field:form and are split at the first colon, so "title:a:b" looks for the
// form "a:b" in "title"; terms without a colon are passed over.
void writeExcerpts(ReplyWriter& reply, const StoredDoc& doc, const std::set<std::string>& matched,
                   int window) {
  std::map<std::string, std::set<std::string>> formsByField;
  for (const std::string& term : matched) {
    std::size_t colon = term.find(':');
    if (colon != std::string::npos)
      formsByField[term.substr(0, colon)].insert(term.substr(colon + 1));
  }
  for (const auto& [name, forms] : formsByField) {
    const StoredField* field = doc.find(name);
    if (field == nullptr || !(field->type.empty() || field->type == "mapping")) continue;
    std::vector<TokenUnit> units = readTokenStream(field->content);
    // Adds the matched forms of a unit to the set and tells whether there were any.
    const std::set<std::string>& wanted = forms;
    // Goes through all forms without stopping at the first match, because one unit can hold
    // several matched forms and each is to be reported as a token.
    auto collect = [&wanted](const TokenUnit& unit, std::set<std::string>& found) {
      bool any = false;
      for (const auto& position : unit.forms)
        for (const std::string& form : position)
          if (wanted.count(form) != 0) {
            any = true;
            found.insert(form);
          }
      return any;
    };
    std::set<std::string> scratch;
    // Only the position of the first matching unit is needed here; the forms put in scratch are
    // dropped and gathered again over the whole window below.
    auto first = std::find_if(units.begin(), units.end(),
                              [&](const TokenUnit& unit) { return collect(unit, scratch); });
    if (first == units.end()) continue;
    std::size_t at = static_cast<std::size_t>(first - units.begin());
    std::size_t width = static_cast<std::size_t>(std::max(window, 1));
    // Centres the window on the match. With the match at unit 10 and a width of 5, units 8 to 12
    // are shown; at unit 1 the window starts at 0, and near the end of the field it gets shorter.
    // A width of at least 1 keeps the match itself inside.
    std::size_t begin = at > width / 2 ? at - width / 2 : 0;
    std::size_t end = std::min(units.size(), begin + width);
    std::string context;
    std::set<std::string> tokens;
    for (std::size_t i = begin; i < end; ++i) {
      context += units[i].text + ' ';
      collect(units[i], tokens);
    }
    reply.open("kwic");
    reply.element("field", context, {{"name", name}});
    for (const std::string& token : tokens) reply.element("token", token);
    reply.close("kwic");
  }
}

}  // namespace

std::string Searcher::run(const QueryPlan& plan) const {
  const auto started = std::chrono::steady_clock::now();
  Xapian::Enquire enquire(db_);
  enquire.set_query(plan.query);
  std::unique_ptr<Xapian::Weight> weighting = weightingFor(plan.metric);
  enquire.set_weighting_scheme(*weighting);
  if (plan.timeoutSeconds > 0) enquire.set_time_limit(plan.timeoutSeconds);

  // Passed to get_mset as the number of documents to check at least. As this covers the whole
  // database, the estimated match count comes out exact unless the time limit cuts the check
  // short.
  const Xapian::doccount all = std::max<Xapian::doccount>(db_.get_doccount(), 1);
  const int lower = std::max(plan.print.lower, 0);
  // The printed range is lower up to, but not including, upper. With lower 5, no upper bound and
  // 10 default results it ends at 15, and a resultsLimit of 8 brings it down to 8. If the limit
  // falls below lower, upper is raised back to lower: the range is then empty, and upper - lower
  // cannot turn negative before its cast to an unsigned count.
  int upper = plan.print.upper >= 0 ? plan.print.upper : lower + defaultResults_;
  if (plan.resultsLimit >= 0) upper = std::min(upper, plan.resultsLimit);
  upper = std::max(upper, lower);
  const bool resort = !plan.ranks.empty() || !plan.sortField.empty();

  std::vector<Hit> hits;
  Xapian::MSet matches;
  try {
    Xapian::doccount considered =
        plan.resultsLimit >= 0 ? static_cast<Xapian::doccount>(plan.resultsLimit) : all;
    // Rescoring or sorting can move a late match into the printed range, so all considered matches
    // are fetched and the range is cut afterwards. resultsLimit then means that only that many of
    // the best matches by Xapian's own order take part.
    matches = resort ? enquire.get_mset(0, considered, all)
                     : enquire.get_mset(static_cast<Xapian::doccount>(lower),
                                        static_cast<Xapian::doccount>(upper - lower), all);
  } catch (const Xapian::UnimplementedError& error) {
    throw NodeError("Unable to run query: " + error.get_msg());
  }
  for (auto it = matches.begin(); it != matches.end(); ++it)
    hits.push_back(Hit{*it, it.get_weight(), {}});

  if (resort) {
    for (Hit& hit : hits) {
      Xapian::Document document = db_.get_document(hit.id);
      // Clauses apply in order, each to the score the one before left. From a score of 2, a weight
      // of 0.5 and a value of 6 give 6 when multiplied and 5 when added. A field without a slot,
      // or a document without a value in it, uses the clause's default score.
      for (const RankClause& rank : plan.ranks) {
        auto slot = Index::slotOf(db_, rank.field);
        std::string raw = slot ? document.get_value(*slot) : std::string();
        double value = raw.empty() ? rank.defaultScore : Xapian::sortable_unserialise(raw);
        hit.score =
            rank.multiplied ? hit.score * rank.weight * value : hit.score + rank.weight * value;
      }
      if (!plan.sortField.empty())
        hit.sortKey =
            sortKey(StoredDoc::unserialise(document.get_data()), plan.sortField, plan.sortTokens);
    }
    // The sort key decides first, and equal keys go by falling score whatever the direction of the
    // sort. Full ties keep the order Xapian gave them, because the sort is stable.
    std::stable_sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
      if (a.sortKey != b.sortKey)
        return plan.sortAscending ? a.sortKey < b.sortKey : a.sortKey > b.sortKey;
      return a.score > b.score;
    });
    // Both ends are held to the number of hits: with 3 hits and a lower bound of 5 both become 3,
    // which leaves an empty list instead of iterators past the end.
    std::size_t from = std::min(hits.size(), static_cast<std::size_t>(lower));
    std::size_t to = std::min(hits.size(), static_cast<std::size_t>(upper));
    hits = std::vector<Hit>(hits.begin() + static_cast<long>(from),
                            hits.begin() + static_cast<long>(to));
  }

  // Which tagged clauses each printed document matches.
  std::map<Xapian::docid, std::vector<std::string>> tagsOf;
  // The filter keeps each clause to the printed documents, named by their unique terms, and adds
  // nothing to the scores. Tags gather in the order of plan.tags. With no hits there is nothing to
  // tag, and the step is skipped.
  if (!hits.empty()) {
    std::vector<Xapian::Query> printed;
    printed.reserve(hits.size());
    for (const Hit& hit : hits)
      printed.emplace_back(
          Index::uniqueTerm(StoredDoc::unserialise(db_.get_document(hit.id).get_data())));
    Xapian::Query printedOnly(Xapian::Query::OP_OR, printed.begin(), printed.end());
    for (const TaggedClause& clause : plan.tags) {
      Xapian::Enquire tagged(db_);
      tagged.set_query(Xapian::Query(Xapian::Query::OP_FILTER, clause.query, printedOnly));
      Xapian::MSet members = tagged.get_mset(0, static_cast<Xapian::doccount>(hits.size()));
      for (auto it = members.begin(); it != members.end(); ++it) tagsOf[*it].push_back(clause.tag);
    }
  }

  // Taken before the documents are written, so the reported duration covers matching, sorting and
  // tagging but not the output below.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ReplyWriter reply;
  reply.empty("request", {{"duration", formatNumber(seconds)}});
  // Comes from the match set and not from hits, so it also counts matches outside the printed
  // range.
  const std::string total = std::to_string(matches.get_matches_estimated());
  ReplyWriter::Attributes results{
      {"total", total},
      {"matches", total},
      {"first", std::to_string(hits.empty() ? -1 : lower)},
      {"last", std::to_string(hits.empty() ? -1 : lower + static_cast<int>(hits.size()) - 1)},
      {"steps", "1"}};
  if (plan.expansionsExceeded) results.emplace_back("maxexpansions", "true");
  reply.open("results", results);
  reply.open("docset");
  for (const Hit& hit : hits) {
    StoredDoc doc = StoredDoc::unserialise(db_.get_document(hit.id).get_data());
    reply.open("doc", {{"key", doc.keyFields},
                       {"score", formatNumber(hit.score)},
                       {"partitionID", "0"},
                       {"node", nodeName_}});
    for (const StoredField& field : doc.fields) {
      // The id and type fields are written whether or not the plan asks for them, and the 0 passed
      // for them keeps them uncut.
      bool key = field.name == "@id" || field.name == "@type";
      bool asked = plan.print.allFields ||
                   std::find(plan.print.fields.begin(), plan.print.fields.end(), field.name) !=
                       plan.print.fields.end();
      if (key || asked) writeField(reply, field, key ? 0 : plan.print.termsPerField);
    }
    std::string tags;
    for (const std::string& tag : tagsOf[hit.id]) tags += (tags.empty() ? "" : " ") + tag;
    reply.element("tag", tags);
    if (plan.print.kwic) {
      // Xapian works these terms out from the query that enquire still holds, so enquire must keep
      // plan.query until the last document is written.
      std::set<std::string> matched(enquire.get_matching_terms_begin(hit.id),
                                    enquire.get_matching_terms_end(hit.id));
      writeExcerpts(reply, doc, matched, plan.print.kwicWindow);
    }
    reply.close("doc");
  }
  reply.close("docset");
  reply.close("results");
  return reply.finish();
}

}  // namespace node
