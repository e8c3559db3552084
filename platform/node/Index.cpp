/*
 * Applies changes to a Xapian database and turns stored documents into terms and value slots.
 * apply() takes the mutex, then the database's write lock, and decides for each document whether
 * to delete, replace, merge or add it. store() and build() do the writing inside its transaction.
 * The numbering of value slots is kept in the database's metadata, so it is committed or cancelled
 * together with the documents that needed it.
 */
#include "platform/node/Index.h"

#include <chrono>
#include <thread>

#include "platform/node/NodeError.h"
#include "platform/node/NumberText.h"
#include "platform/node/TokenStream.h"

namespace node {
namespace {

constexpr auto LOCK_WAIT = std::chrono::seconds(20);

// Gives 16 hex digits, highest four bits first. The result becomes part of stored terms: with
// other constants, a document with a long key would no longer be found under its unique term.
std::string hexHash(const std::string& text) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (int shift = 60; shift >= 0; shift -= 4) hex += digits[(hash >> shift) & 15];
  return hex;
}

// Position 0 means a term without a place in the text. The count rises with each call, so a word
// that occurs three times counts three times.
void addTerm(Xapian::Document& document, const std::string& term, Xapian::termpos position,
             int& terms) {
  if (term.size() > Index::MAX_TERM_BYTES) return;  // too long to index: the token is skipped
  if (position == 0)
    document.add_term(term);
  else
    document.add_posting(term, position);
  ++terms;
}

bool isDeletion(const StoredDoc& doc) {
  return doc.find("delete") != nullptr && doc.text("delete") == "true";
}

}  // namespace

Index::Index(std::string path) : path_(std::move(path)) {}

void Index::create() { openForWriting().commit(); }

Xapian::Database Index::reader() const { return Xapian::Database(path_); }

Xapian::WritableDatabase Index::openForWriting() const {
  // The mutex already keeps this object's threads apart, so the wait is for other holders of the
  // lock. It retries every 25 milliseconds and passes the lock error on once 20 seconds are over.
  const auto deadline = std::chrono::steady_clock::now() + LOCK_WAIT;
  for (;;) {
    try {
      return Xapian::WritableDatabase(path_, Xapian::DB_CREATE_OR_OPEN);
    } catch (const Xapian::DatabaseLockError&) {
      if (std::chrono::steady_clock::now() > deadline) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
  }
}

std::optional<Xapian::valueno> Index::slotOf(const Xapian::Database& db, const std::string& field) {
  std::string slot = db.get_metadata("slot:" + field);
  // Xapian returns an empty string for a metadata key that was never set.
  if (slot.empty()) return std::nullopt;
  return static_cast<Xapian::valueno>(std::stoul(slot));
}

// A key of 244 bytes gives a term of 245 and is kept; one byte more and the term becomes "Q#" plus
// 16 digits. The result always fits, so addTerm() never skips it.
std::string Index::uniqueTerm(const StoredDoc& doc) {
  std::string term = "Q" + doc.key();
  return term.size() <= MAX_TERM_BYTES ? term : "Q#" + hexHash(term);
}

Xapian::Document Index::build(Xapian::WritableDatabase& db, const StoredDoc& doc,
                              int& terms) const {
  Xapian::Document document;
  document.set_data(doc.serialise());
  addTerm(document, uniqueTerm(doc), 0, terms);
  for (const StoredField& field : doc.fields) {
    addTerm(document, "@fields:" + field.name, 0, terms);
    if (isNumericType(field.type)) {
      auto slot = slotOf(db, field.name);
      if (!slot) {
        std::string count = db.get_metadata("slotcount");
        // Slots count from 1: the first numeric field gets 1, the next new one 2. A field keeps
        // its slot, as stored documents have their values there.
        slot = count.empty() ? 1u : static_cast<Xapian::valueno>(std::stoul(count)) + 1;
        db.set_metadata("slotcount", std::to_string(*slot));
        db.set_metadata("slot:" + field.name, std::to_string(*slot));
      }
      double number = 0;
      // The exception leaves through apply(), so one bad number cancels the whole change.
      if (!parseNumber(field.value, number))
        throw NodeError("field " + field.name + " has no number: " + field.value);
      // The serialised form sorts as bytes in the same order as the numbers do.
      document.add_value(*slot, Xapian::sortable_serialise(number));
      continue;
    }
    std::vector<TokenUnit> units =
        field.type == "literal" ? splitLiteral(field.content) : readTokenStream(field.content);
    Xapian::termpos position = 0;
    for (const TokenUnit& unit : units) {
      for (const auto& forms : unit.forms) {
        // All forms in one group share a position, so each of them stands at the same place in the
        // text. A unit with two groups takes two positions.
        ++position;
        for (const std::string& form : forms)
          addTerm(document, field.name + ":" + form, position, terms);
      }
    }
    addTerm(document, field.name + "=" + doc.text(field.name), 0, terms);
  }
  return document;
}

void Index::store(Xapian::WritableDatabase& db, const StoredDoc& doc, ChangeResult& result) const {
  int terms = 0;
  // Replaces the document that has this unique term, or adds a new one when there is none.
  db.replace_document(uniqueTerm(doc), build(db, doc, terms));
  result.terms += terms;
  ++result.documents;
}

ChangeResult Index::apply(const IndexChange& change) {
  std::lock_guard<std::mutex> lock(writeMutex_);
  Xapian::WritableDatabase db = openForWriting();
  ChangeResult result;
  db.begin_transaction();
  try {
    if (change.kind == ChangeKind::DELETE_QUERY) {
      Xapian::Enquire enquire(db);
      enquire.set_query(change.query(db));
      // Asking for as many results as there are documents makes sure that no match is left out.
      Xapian::MSet matches = enquire.get_mset(0, db.get_doccount());
      for (auto it = matches.begin(); it != matches.end(); ++it) db.delete_document(*it);
      result.deleted = static_cast<int>(matches.size());
    }
    for (const StoredDoc& doc : change.docs) {
      const std::string unique = uniqueTerm(doc);
      // The writer sees its own uncommitted work, so a key that occurs twice in one UPDATE merges
      // the second document into the first.
      Xapian::PostingIterator existing = db.postlist_begin(unique);
      const bool present = existing != db.postlist_end(unique);
      if (change.kind == ChangeKind::DELETE_DOCS ||
          (change.kind == ChangeKind::DEFINE && isDeletion(doc))) {
        if (present) {
          db.delete_document(unique);
          ++result.deleted;
        }
      } else if (change.kind == ChangeKind::ADD || change.kind == ChangeKind::DEFINE) {
        store(db, doc, result);
      } else if (present) {
        StoredDoc merged = StoredDoc::unserialise(db.get_document(*existing).get_data());
        merged.merge(doc);
        store(db, merged, result);
      } else if (change.kind == ChangeKind::UPDATE) {
        // Merging into a document that has only the key fields puts a new document through the
        // same merge as an existing one. UPDATE_EXISTING never gets here: an absent document is
        // passed over and not counted.
        StoredDoc added;
        added.keyFields = doc.keyFields;
        added.merge(doc);
        store(db, added, result);
      }
    }
    db.commit_transaction();
  } catch (...) {
    db.cancel_transaction();
    throw;
  }
  db.commit();
  result.revision = db.get_revision();
  return result;
}

}  // namespace node
