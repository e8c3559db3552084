/*
 * Turns one command into one reply text. dispatch() tries the administration words, then the
 * unsupported ones, then the change words, and whatever is left runs as a query. change() fills an
 * IndexChange and leaves all database work to Index::apply(), while query() opens a view, plans
 * and searches, and starts over when a writer disturbs it. answer() wraps all of this, so the
 * inner methods may simply throw.
 */
#include "platform/node/CommandRouter.h"

#include <chrono>

#include "platform/node/DocSetReader.h"
#include "platform/node/NodeError.h"
#include "platform/node/QueryTranslator.h"
#include "platform/node/ReplyWriter.h"
#include "platform/node/Searcher.h"

namespace node {
namespace {

// Read twice: dispatch() uses it to recognise a change, change() to find its kind. One new row
// therefore serves both places.
constexpr struct {
  const char* word;
  ChangeKind kind;
} CHANGE_WORDS[] = {
    {"ADD", ChangeKind::ADD},
    {"UPDATE", ChangeKind::UPDATE},
    {"UPDATEADDALL", ChangeKind::UPDATE},
    {"UPDATEEXISTING", ChangeKind::UPDATE_EXISTING},
    {"DELETEDOCSET", ChangeKind::DELETE_DOCS},
    {"DEFINE", ChangeKind::DEFINE},
    {"DELETE", ChangeKind::DELETE_QUERY},
};

constexpr struct {
  const char* word;
  const char* feature;
} UNSUPPORTED_COMMANDS[] = {
    {"CHECKPOINT", "checkpoints (CHECKPOINT)"},
    {"softreset", "soft reset (softreset)"},
    {"logAnalysis", "log analysis (logAnalysis)"},
};

}  // namespace

std::string CommandRouter::answer(const Command& command) {
  // Xapian::Error does not derive from std::exception, so it needs its own handler. The general
  // handler comes last because it would catch the more specific standard exceptions first.
  try {
    return dispatch(command);
  } catch (const NodeError& error) {
    return ReplyWriter::error(error.what());
  } catch (const Xapian::Error& error) {
    return ReplyWriter::error("Index error: " + error.get_description());
  } catch (const std::exception& error) {
    return ReplyWriter::error(std::string("Internal error: ") + error.what());
  }
}

std::string CommandRouter::dispatch(const Command& command) {
  const std::string word = command.word();
  // Compared with the whole line, so "ping" followed by more text is not taken here.
  if (command.line == "ping") return admin_.ping();
  if (command.line == "status") return admin_.status();
  if (command.line == "status cluster") return admin_.clusterStatus();
  if (word == "setnodestatus") return admin_.setNodeStatus(command.rest());
  if (command.line == "purge") return admin_.purge();
  for (const auto& entry : UNSUPPORTED_COMMANDS)
    if (word == entry.word) throw unsupported(entry.feature);
  for (const auto& entry : CHANGE_WORDS)
    if (word == entry.word) return change(command);
  return query(command.line);
}

std::string CommandRouter::change(const Command& command) {
  // Checked before the doc set is parsed, so a refused change costs no parsing.
  if (!state_.acceptsChanges())
    return ReplyWriter::rejected(std::string("node is ") + NodeState::name(state_.state()) +
                                 " and takes no changes");
  const std::string word = command.word();
  IndexChange change;
  for (const auto& entry : CHANGE_WORDS)
    if (word == entry.word) change.kind = entry.kind;
  Index& target = change.kind == ChangeKind::DEFINE ? mappings_.index() : docs_;
  if (change.kind == ChangeKind::DELETE_QUERY) {
    const std::string text = command.rest();
    // Runs later, inside apply(), because the query must be built over the database that is open
    // for writing. The text is captured by value.
    change.query = [text](const Xapian::Database& db) {
      return QueryTranslator(db).translateQuery(text);
    };
  } else {
    change.docs = readDocSet(command.docSet);
  }
  ChangeResult result = target.apply(change);
  ReplyWriter reply;
  reply.empty("request", {{"type", word}});
  // The reply repeats the word as sent: UPDATEADDALL comes back under its own name although it ran
  // as ChangeKind::UPDATE.
  reply.empty(word, {{"type", word},
                     {"total", std::to_string(result.documents)},
                     {"transactionID", admin_.currentTransaction()}});
  reply.empty("numTerms", {{"total", std::to_string(result.terms)}});
  reply.empty("numDeleted", {{"total", std::to_string(result.deleted)}});
  return reply.finish();
}

std::string CommandRouter::query(const std::string& text) {
  if (!state_.answersQueries())
    return ReplyWriter::rejected(std::string("node is ") + NodeState::name(state_.state()) +
                                 " and answers no queries");
  const bool mappings = QueryTranslator::namesMappings(text);
  const int resultCount = mappings_.resultCount();
  // A writer may commit twice while a search reads; the search then starts
  // again on the newer view. Nodes that share a folder with busy writers can
  // overtake a search many times in a row, so it is bounded by time. A block
  // that a commit recycled under the reader shows as corruption; a fresh view
  // reads it whole, and lasting damage still fails once the time is up.
  constexpr auto SEARCH_RETRY_TIME = std::chrono::seconds(10);
  const auto giveUp = std::chrono::steady_clock::now() + SEARCH_RETRY_TIME;
  for (;;) {
    try {
      // Each attempt opens a new view and plans again, since the plan is built from the database
      // it will search.
      Xapian::Database db = mappings ? mappings_.index().reader() : docs_.reader();
      QueryPlan plan = QueryTranslator(db).translateCommand(text);
      return Searcher(db, nodeName_, resultCount).run(plan);
    } catch (const Xapian::DatabaseModifiedError&) {
      // The time is looked at only after a failure. An attempt that fails after 9.9 seconds is
      // followed by another, which may finish late and still answer; one that fails after 10.1
      // seconds passes its error on.
      if (std::chrono::steady_clock::now() > giveUp) throw;
    } catch (const Xapian::DatabaseCorruptError&) {
      if (std::chrono::steady_clock::now() > giveUp) throw;
    }
  }
}

}  // namespace node
