// The client against a real node: what it indexes is what it finds, through
// changes, restarts and a node that dies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capi/APIFactory.h"
#include "capi/base/EQXAPIException.h"
#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/CQXDocSet.h"
#include "capi/core/CQXMappingDocSet.h"
#include "capi/core/connection/CQXClusterFailoverConFactory.h"
#include "capi/core/connection/CQXQxxSender.h"
#include "capi/core/connection/CQXSingleHostConFactory.h"
#include "capi/core/request/CQXAdminRequests.h"
#include "capi/core/request/CQXIndexRequest.h"
#include "capi/core/request/CQXMappingIndexRequest.h"
#include "capi/core/request/CQXMappingQueryRequest.h"
#include "capi/core/request/CQXQueryRequest.h"
#include "capi/core/response/CQXIndexResponse.h"
#include "capi/core/response/CQXKWICSet.h"
#include "capi/core/response/CQXProfileResponse.h"
#include "capi/core/response/CQXQueryResponse.h"
#include "capi/core/response/CQXStatusResponse.h"
#include "capi/query/CQXInternalQuery.h"
#include "capi/query/CQXProfileQuery.h"
#include "tests/capi/util/ScriptedChild.h"
#include "tests/support/Loopback.h"
#include "tests/support/NodeSuite.h"
#include "tests/support/TempDir.h"

namespace {

using BRSearchUtil::String;
using testsupport::LocalNode;
using testsupport::TempDir;

using Ids = std::vector<std::string>;
using QueryMaker = std::function<void(std::unique_ptr<IQXQuery>&)>;

// The ids of a reply's documents, sorted.
Ids idsOf(IQXQueryResponse& response) {
  // The ids are copied into std::string, so the list stays valid after the response is gone.
  // Sorting makes the comparison independent of the order in which the node returns its hits.
  // Duplicates are kept, so a document returned twice fails the test.
  Ids ids;
  for (auto docs = response.getDocSet()->getIterator(); docs->hasNext();)
    ids.push_back(std::string(docs->next().getId()));
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Returns a recipe, not a query: the query is built when find() calls it. The two pointers are
// captured as they are, so text and field must outlive the returned function; the callers here
// pass string literals.
QueryMaker searchBox(const char* text, const char* field) {
  return
      [=](std::unique_ptr<IQXQuery>& q) { APIFactory::createSearchBoxQuery(q, text, field, "en"); };
}

// The counterpart of searchBox() for one exact token. On the library below, the title term "dogs"
// finds c while "dog" finds nothing, although a search box would bring such forms together.
QueryMaker term(const char* field, const char* value) {
  return [=](std::unique_ptr<IQXQuery>& q) { APIFactory::createTermQuery(q, field, value, "en"); };
}

// Three small documents: two about cats, one about dogs, across three years.
void addLibrary(CQXDocSet& docs) {
  // The cases depend on these exact words. "brown fox" stands side by side in a alone, b holds
  // both words apart, and "fox" occurs in all three bodies, which the result limit test needs.
  // Changing a word or a year means checking the expected ids of each test that calls
  // indexLibrary().
  IQXDoc& a = docs.add("a", "web");
  a.addTokens("title", "Running cats", "en");
  a.addTokens("body", "The quick brown fox jumps over the lazy dog", "en");
  a.setInt32NumericField("year", 2001);
  IQXDoc& b = docs.add("b", "web");
  b.addTokens("title", "A cat sleeps", "en");
  b.addTokens("body", "The brown dog and the quick fox", "en");
  b.setInt32NumericField("year", 2005);
  IQXDoc& c = docs.add("c", "news");
  c.addTokens("title", "Dogs run fast", "en");
  c.addTokens("body", "No fox was seen in the quiet town", "en");
  c.setInt32NumericField("year", 2010);
}

// Each helper opens a connection of its own, so what passes from one step to the next is the state
// of the node and its data folder. A test has to start the node before it calls a helper.
class EndToEndTest : public testsupport::NodeSuite {
 protected:
  // The port is read from the node at each call, so connecting again after a restart uses the port
  // the node has then.
  std::unique_ptr<IQXConnection> connect(const LocalNode& to) {
    return CQXSingleHostConFactory::getFactory(LocalNode::host(), to.port())->getConnection();
  }

  // Runs one index step and gives the node up to 10 to complete it, which is why a test may search
  // right after this returns. The request and its connection end here, and the response outlives
  // both.
  std::unique_ptr<IQXIndexResponse> change(
      const std::function<std::unique_ptr<IQXIndexResponse>(CQXIndexRequest&)>& step) {
    auto connection = connect(node);
    CQXIndexRequest request(connection.get());
    request.setTimeToWaitUntilCompleted(10);
    return step(request);
  }

  // A null node stands for the fixture's own. Query, connection and request are local and end with
  // the call, so callers work on the response alone. The "*" is there because tests read fields
  // such as year back from the documents found.
  std::unique_ptr<IQXQueryResponse> find(const QueryMaker& make, LocalNode* on = nullptr) {
    std::unique_ptr<IQXQuery> query;
    make(query);
    auto connection = connect(on != nullptr ? *on : node);
    CQXQueryRequest request(connection.get(), query.get());
    request.addResultField("*");
    return request.execute();
  }

  Ids findIds(const QueryMaker& make) { return idsOf(*find(make)); }

  // Returns void because ASSERT_EQ can be used only in such functions. A failed assertion leaves
  // this helper, not the calling test, which then runs on and shows further failures.
  void indexLibrary() {
    CQXDocSet docs;
    addLibrary(docs);
    auto added = change([&](CQXIndexRequest& r) { return r.add(docs); });
    ASSERT_EQ(added->getNumDocuments(), 3);
  }
};

// The expected ids must be listed in sorted order, since they are compared with the output of
// idsOf(). Their number also serves as the expected total.
struct FindCase {
  const char* name;
  QueryMaker query;
  Ids expected;
};

// Shared by the plain search test and the restart test, so a case added here is checked in both.
// In a range query true leaves the bound out: 2001 to 2010 with two trues finds just 2005. In the
// greater-than query false leaves it out: above 2005 finds 2010 but not 2005 itself.
std::vector<FindCase> findCases() {
  return {
      {"a stem finds every form", searchBox("cat", "title"), {"a", "b"}},
      {"a form finds its stem", searchBox("running", "title"), {"a", "c"}},
      {"a phrase needs its words side by side", searchBox("\"brown fox\"", "body"), {"a"}},
      {"words anywhere", searchBox("brown fox", "body"), {"a", "b"}},
      {"a term of one field only", term("title", "dogs"), {"c"}},
      {"a term is the word as typed", term("title", "dog"), {}},
      {"the same term in another field", term("body", "dog"), {"a", "b"}},
      {"an inclusive range",
       [](auto& q) { APIFactory::createRangeQuery(q, "year", 2001, false, 2005, false); },
       {"a", "b"}},
      {"an exclusive range",
       [](auto& q) { APIFactory::createRangeQuery(q, "year", 2001, true, 2010, true); },
       {"b"}},
      {"greater than",
       [](auto& q) { APIFactory::createGreaterThanQuery(q, "year", 2005, false); },
       {"c"}},
      {"equal", [](auto& q) { APIFactory::createEqualQuery(q, "year", 2005); }, {"b"}},
      {"nothing matches", searchBox("zebra", "body"), {}},
  };
}

TEST_F(EndToEndTest, FindsByStemPhraseRangeAndField) {
  ASSERT_TRUE(node.start()) << node.error();
  indexLibrary();
  for (const FindCase& row : findCases()) {
    SCOPED_TRACE(row.name);
    auto response = find(row.query);
    EXPECT_EQ(idsOf(*response), row.expected);
    EXPECT_EQ(response->getTotal(), static_cast<int>(row.expected.size()));
  }
  // A printed document carries its key and its fields.
  auto response = find(term("title", "sleeps"));
  // A document is looked up by id and type together. The word "sleeps" occurs in the title of b
  // and nowhere else, so this reply holds the one document that is read here.
  IQXDoc& doc = response->getDocSet()->get("b", "web");
  EXPECT_EQ(std::string(doc.getType()), "web");
  EXPECT_EQ(doc.getInt32NumericField("year"), 2005);
}

TEST_F(EndToEndTest, UpdatesAndDeletesAreWhatIsFoundNext) {
  ASSERT_TRUE(node.start()) << node.error();
  indexLibrary();

  // The update carries a title and no body. The new title must replace "Dogs run fast", while the
  // old body, with "town" in it, must still be found.
  CQXDocSet retitled;
  retitled.add("c", "news").addTokens("title", "Horses gallop", "en");
  change([&](CQXIndexRequest& r) { return r.update(retitled); });
  EXPECT_EQ(findIds(term("title", "horses")), Ids{"c"});
  EXPECT_EQ(findIds(term("title", "dog")), Ids{});
  EXPECT_EQ(findIds(term("body", "town")), Ids{"c"}) << "an update keeps the fields not sent";

  // One doc set is sent twice on purpose. The first call must ignore z because the node does not
  // hold it, and the second must add it. In the other order the first check would prove nothing,
  // as z would already exist.
  CQXDocSet absent;
  absent.add("z", "web").addTokens("title", "Horses too", "en");
  change([&](CQXIndexRequest& r) { return r.updateExisting(absent); });
  EXPECT_EQ(findIds(term("title", "horses")), Ids{"c"}) << "update-existing added a document";
  change([&](CQXIndexRequest& r) { return r.updateAddAll(absent); });
  EXPECT_EQ(findIds(term("title", "horses")), (Ids{"c", "z"}));

  // A deletion needs just the key, so the document has no fields. With a gone, b is the one title
  // left that matches "cat".
  CQXDocSet gone;
  gone.add("a", "web");
  auto deleted = change([&](CQXIndexRequest& r) { return r.deleteDocSet(gone); });
  EXPECT_EQ(findIds(searchBox("cat", "title")), Ids{"b"});

  // At this point c and z have "horses" in their titles, hence two deletions. With a deleted
  // before, b is the last document whose body mentions the fox.
  std::unique_ptr<IQXQuery> byQuery;
  APIFactory::createTermQuery(byQuery, "title", "horses", "en");
  auto byQueryDeleted = change([&](CQXIndexRequest& r) { return r.deleteByQuery(*byQuery); });
  EXPECT_EQ(byQueryDeleted->getNumDeleted(), 2);
  EXPECT_EQ(findIds(term("title", "horses")), Ids{});
  EXPECT_EQ(findIds(searchBox("fox", "body")), Ids{"b"});
  // The deletion by key was sent before the deletion by query, so its transaction id must compare
  // as the smaller one.
  EXPECT_TRUE(deleted->getTransactionID() < byQueryDeleted->getTransactionID());
}

TEST_F(EndToEndTest, ProfileSaysWhichClausesEachDocumentMatches) {
  ASSERT_TRUE(node.start()) << node.error();
  indexLibrary();
  // Clauses are numbered from 0 in the order they are added, and matchedQuery() is asked by that
  // number. Document a matches clause 0 through "cats", but its year 2001 lies below 2004.
  // Document c matches clause 1 through "town" and clause 2 through 2010.
  CQXProfileQuery profile;
  std::unique_ptr<IQXQuery> clause;
  APIFactory::createTermQuery(clause, "title", "cats", "en");
  // The move hands the clause to the profile and leaves the pointer empty, so the next factory
  // call can fill the same variable again.
  profile.addClause(std::move(clause));
  APIFactory::createTermQuery(clause, "body", "town", "en");
  profile.addClause(std::move(clause));
  APIFactory::createRangeQuery(clause, "year", 2004, false, 2011, false);
  profile.addClause(std::move(clause));
  CQXDocSet docs;
  // These documents hold keys and no fields, so the matches can come only from the content indexed
  // before.
  docs.add("a", "web");
  docs.add("c", "news");
  auto connection = connect(node);
  auto response = CQXIndexRequest(connection.get()).profileExisting(docs, profile);
  EXPECT_EQ(response->getTotal(), 2) << "only the documents asked about";
  const struct {
    const char* id;
    const char* type;
    std::vector<bool> matched;
  } expected[] = {{"a", "web", {true, false, false}}, {"c", "news", {false, true, true}}};
  for (const auto& row : expected) {
    for (unsigned clauseNumber = 0; clauseNumber < row.matched.size(); ++clauseNumber)
      EXPECT_EQ(response->matchedQuery(row.id, row.type, clauseNumber), row.matched[clauseNumber])
          << row.id << " clause " << clauseNumber;
  }
  EXPECT_FALSE(response->matchedQuery("b", "web", 0)) << "b was not asked about";
}

TEST_F(EndToEndTest, ExcerptsHighlightTheMatchedWords) {
  ASSERT_TRUE(node.start()) << node.error();
  indexLibrary();
  std::unique_ptr<IQXQuery> query;
  APIFactory::createSearchBoxQuery(query, "lazy", "body", "en");
  auto connection = connect(node);
  CQXQueryRequest request(connection.get(), query.get());
  request.addResultField("body");
  // Three words around the hit give "the lazy dog", so "quick", further ahead in the sentence,
  // must not appear in the window.
  request.showKWICs(3);
  auto response = request.execute();
  ASSERT_EQ(idsOf(*response), Ids{"a"});
  IQXDoc& doc = response->getDocSet()->get("a", "web");
  IQXKWICSet& kwics = response->getKWICSet(doc);
  // This has to be an ASSERT: the code below takes front() of a list of excerpts, which must not
  // be empty.
  ASSERT_FALSE(kwics.getKWICs().empty());
  EXPECT_EQ(kwics.getMatchingFields(), std::set<String>{"body"});
  IQXKWIC& kwic = *kwics.getKWICsForField("body").front();
  kwic.setHighlightTags("<b>", "</b>");
  bool phrase = false;
  std::string window = std::string(kwic.getContextWindow(phrase));
  EXPECT_NE(window.find("<b>lazy</b>"), std::string::npos) << window;
  EXPECT_EQ(window.find("quick"), std::string::npos)
      << "the window is three words wide: " << window;
  // Unlike the excerpt, this returns the text of the field with the hit marked in place, using the
  // tags passed in the call and not those set on the excerpt.
  std::string whole = std::string(kwics.highlightFieldInDoc(doc, "body", "[", "]"));
  EXPECT_NE(whole.find("the [lazy] dog"), std::string::npos) << whole;

  // A match through a stem marks the word as it stands in the text.
  std::unique_ptr<IQXQuery> stem;
  APIFactory::createSearchBoxQuery(stem, "cat", "title", "en");
  CQXQueryRequest stemRequest(connection.get(), stem.get());
  stemRequest.addResultField("title");
  stemRequest.showKWICs();
  auto stemmed = stemRequest.execute();
  IQXDoc& cats = stemmed->getDocSet()->get("a", "web");
  std::string title =
      std::string(stemmed->getKWICSet(cats).highlightFieldInDoc(cats, "title", "[", "]"));
  EXPECT_EQ(title, "Running [cats]");
}

TEST_F(EndToEndTest, MappingsAreDefinedListedAndTheParameterChanged) {
  ASSERT_TRUE(node.start()) << node.error();
  auto connection = connect(node);
  CQXMappingDocSet mappings;
  mappings.addAliasDoc("car", "vehicles").addSynonym("auto", 0.5f);
  mappings.addAliasDoc("bike", "vehicles").addSynonym("bicycle");
  CQXMappingIndexRequest define(connection.get());
  define.setTimeToWaitUntilCompleted(10);
  auto defined = define.define(mappings);
  EXPECT_EQ(std::string(defined->getRequestType()), "DEFINE");

  CQXMappingQueryRequest list(connection.get());
  auto listed = list.listMappings("alias", "car", "vehicles");
  ASSERT_EQ(listed->getDocSet()->size(), 1);
  // The iterator is a temporary that is gone after this statement. The reference is used further
  // on, so it has to refer to a document held by the reply, which listed keeps alive.
  IQXDoc& car = listed->getDocSet()->getIterator()->next();
  // Reply fields hold token-stream text: each token ends with a blank.
  EXPECT_EQ(std::string(car.getField("output")), "auto ");
  EXPECT_EQ(std::string(car.getKey().toString()), "alias,car,vehicles");

  CQXMappingDocSet parameters;
  // The value is fetched through the connection: 10 before any change. setValue() alters the local
  // document, and the node learns of it through define(). A fresh doc set then reads 2, which
  // shows that the value came back from the node.
  IQXMappingDoc& count = parameters.addParameterDoc("resultcount", *connection);
  EXPECT_EQ(count.getValue(), 10u);
  count.setValue(2);
  define.define(parameters);
  CQXMappingDocSet again;
  EXPECT_EQ(again.addParameterDoc("resultcount", *connection).getValue(), 2u);
  indexLibrary();
  // All three bodies contain "fox". The limit of 2 shortens the list of returned documents, while
  // the total still counts every match.
  auto limited = find(term("body", "fox"));
  EXPECT_EQ(limited->getDocSet()->size(), 2) << "the changed parameter limits the results";
  EXPECT_EQ(limited->getTotal(), 3);

  define.deleteMappings(mappings);
  EXPECT_EQ(CQXMappingQueryRequest(connection.get())
                .listMappings("alias", "car", "vehicles")
                ->getDocSet()
                ->size(),
            0);
}

TEST_F(EndToEndTest, AChangeIsSearchableOnceTheWaitReturns) {
  ASSERT_TRUE(node.start()) << node.error();
  auto connection = connect(node);
  CQXIndexRequest request(connection.get());
  // With a wait of 0 the request does not hold the caller until the change is complete. The
  // waiting is left to isSearchable(), which gets a limit of 10 and must report success before the
  // search at the end makes sense.
  request.setTimeToWaitUntilCompleted(0);
  std::vector<BRSearchUtil::IndexRecordID> ids;
  for (const char* id : {"one", "two"}) {
    CQXDocSet docs;
    docs.add(id, "web").addTokens("title", "searchable soon", "en");
    auto response = request.add(docs);
    EXPECT_TRUE(response->isSearchable(*connection, 10)) << id;
    ids.push_back(response->getTransactionID());
  }
  // Ids are handed out in the order of the changes, so the one for "one" must compare lower than
  // the one for "two".
  EXPECT_TRUE(ids[0] < ids[1]);
  EXPECT_EQ(findIds(term("title", "soon")), (Ids{"one", "two"}));
}

TEST_F(EndToEndTest, FilesArePutAndFetchedInsideTheExchangeFolder) {
  ASSERT_TRUE(node.start()) << node.error();
  auto exchange =
      CQXSingleHostConFactory::getFactory(LocalNode::host(), node.exchangePort())->getConnection();
  TempDir local;
  std::string bytes;
  // The content runs past 5000 bytes and ends in a NUL, a 0x01 and a 0xFF, so a transfer that
  // treats it as text or cuts it short fails the comparison. The explicit length 3 is needed
  // because the literal would otherwise end at its NUL.
  for (int i = 0; bytes.size() < 5000; ++i) bytes += "line " + std::to_string(i) + "\n";
  bytes += std::string("\0\x01\xff", 3);
  const std::string source = local.write("source.bin", bytes);
  EXPECT_EQ(CQXQxxSender(exchange.get()).putFile(source.c_str(), "in/data.bin"), 0);
  EXPECT_EQ(CQXQxxSender(exchange.get()).putText("a note", "in/note.txt"), 0);
  const std::string fetched = local.file("fetched.bin");
  EXPECT_EQ(CQXQxxSender(exchange.get()).getFile("in/data.bin", fetched.c_str()), 0);
  EXPECT_EQ(testsupport::readFile(fetched), bytes);
  EXPECT_EQ(testsupport::readFile(data.file("exchange/in/note.txt")), "a note");

  // The exchange folder lies directly in the data folder, so this path would end up beside it as
  // escaped.txt. The result 2 reports the refusal, and reading that place must yield nothing.
  EXPECT_EQ(CQXQxxSender(exchange.get()).putText("x", "../escaped.txt"), 2);
  EXPECT_EQ(testsupport::readFile(data.file("escaped.txt")), "");
  const std::string missing = local.file("missing.bin");
  // Any result other than 0 will do here; the test does not fix a code for a missing file.
  EXPECT_NE(CQXQxxSender(exchange.get()).getFile("in/none.bin", missing.c_str()), 0);
}

TEST_F(EndToEndTest, EverythingIsFoundAgainAfterARestart) {
  ASSERT_TRUE(node.start()) << node.error();
  indexLibrary();
  auto connection = connect(node);
  CQXMappingDocSet mappings;
  mappings.addAliasDoc("car", "vehicles").addSynonym("auto");
  CQXMappingIndexRequest(connection.get()).define(mappings);
  // The connection belongs to the process that is about to be stopped, so it is dropped first and
  // a new one is made after the restart.
  connection.reset();

  ASSERT_TRUE(node.restart()) << node.error();
  // Nothing is indexed again after the restart, so the hits, like the mapping checked below, must
  // come from what the node kept in its data folder.
  for (const FindCase& row : findCases()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(findIds(row.query), row.expected);
  }
  auto again = connect(node);
  EXPECT_EQ(CQXMappingQueryRequest(again.get())
                .listMappings("alias", "car", "vehicles")
                ->getDocSet()
                ->size(),
            1);
}

// A read-only node refuses changes but still answers queries; the status
// counts what was indexed.
TEST_F(EndToEndTest, AReadOnlyNodeRejectsChangesAndStillAnswers) {
  ASSERT_TRUE(node.start()) << node.error();
  indexLibrary();
  auto connection = connect(node);
  auto status = CQXStatusRequest(connection.get()).execute();
  EXPECT_EQ(status->getNumLiveDocuments(), 3);
  CQXPingRequest(connection.get()).execute();

  CQXSetNodeStatusRequest(connection.get(), "readonly", "temporary").execute();
  CQXDocSet docs;
  docs.add("late", "web").addTokens("title", "Too late", "en");
  // The refusal must arrive as this exception type. The search for "late" afterwards shows that
  // the refused document left no trace in the index.
  EXPECT_THROW(change([&](CQXIndexRequest& r) { return r.add(docs); }),
               EQXRequestRejectedException);
  EXPECT_EQ(findIds(searchBox("cat", "title")), (Ids{"a", "b"}));
  EXPECT_EQ(findIds(term("title", "late")), Ids{});

  // The very same doc set is accepted once the node runs again, so the refusal came from the
  // status and not from the document.
  CQXSetNodeStatusRequest(connection.get(), "run", "temporary").execute();
  change([&](CQXIndexRequest& r) { return r.add(docs); });
  EXPECT_EQ(findIds(term("title", "late")), Ids{"late"});
}

// A stand-in text extraction: every file is of a format that only it reads,
// and its text is "granite", unless the file's name asks the child to hang,
// to lie in its reply header or to end within its reply.
constexpr const char* kFailingExtraction =
    "case \"$1\" in\n"
    "--fileid-mode) printf '\\007\\000\\000\\000'; exit 0;;\n"
    "esac\n"
    "start; request\n"
    "case \"${5##*/}\" in\n"
    "hangs) exec sleep 600;;\n"
    "lies) printf '%-32s' '0 0 many'; request;;\n"
    "ends) printf '%-32s' '0 0 40'; printf 'g\\000r\\000'; exit 0;;\n"
    "esac\n"
    "answer 0 0 'g\\000r\\000a\\000n\\000i\\000t\\000e\\000'; request; answer 0 0 ''; request";

// The doc set streams into the request while its files are extracted: a file
// whose child hangs, lies or ends within its reply costs only its document,
// and the node waits out the client's whole reply wait for the rest.
TEST_F(EndToEndTest, AFileWhoseExtractionFailsCostsOnlyItsDocument) {
  ASSERT_TRUE(node.start()) << node.error();
  // The script picks its behaviour from the base name of its fifth argument, so each failure
  // doubles as a file name. "lies" writes the word many where "ends" writes 40; "ends" then
  // delivers four bytes, g NUL r NUL, and exits. "hangs" sleeps for 600 seconds.
  for (const std::string failure : {"lies", "ends", "hangs"}) {
    SCOPED_TRACE(failure);
    TempDir files;
    testsupport::ScriptedChild extraction(files, kFailingExtraction);
    // The failing document sits between two good ones. The first shows that what was streamed
    // before the failure is kept, the last that the stream goes on after it.
    const std::vector<std::string> ids = {failure + "-first", failure, failure + "-last"};
    CQXDocSet docs;
    for (const std::string& id : ids) {
      const std::string path = files.write(id == failure ? failure : id, "x");
      docs.add(id.c_str(), "file").addExternalTokens("body", path.c_str(), "en");
    }
    // The request reports the failure by throwing even though the other documents got through.
    // Failed documents are given as positions in the doc set counted from 0, so the middle one of
    // three is 1.
    try {
      change([&](CQXIndexRequest& r) { return r.add(docs); });
      ADD_FAILURE() << "no conversion failure";
    } catch (const EQXIndexRequestConvertException& failed) {
      EXPECT_EQ(failed.getFailedDocs(), std::vector<uint32_t>{1}) << failed.what();
    }
    // Documents of earlier rounds stay in the index and contain the same word, so the list grows
    // by two each round. That is why each id is counted instead of comparing the whole list.
    const Ids found = findIds(term("body", "granite"));
    for (const std::string& id : ids) {
      EXPECT_EQ(std::count(found.begin(), found.end(), id), id == failure ? 0 : 1) << id;
    }
  }
}

// Nonsense is answered with an error, and the node goes on serving.
TEST_F(EndToEndTest, BadInputIsRefusedAndTheNodeGoesOn) {
  ASSERT_TRUE(node.start()) << node.error();
  CQXDocSet docs;
  // A single token of 300 letters is followed by an ordinary word. Finding the word proves that
  // the oversized token costs neither the field nor the document.
  const std::string longText = std::string(300, 'x') + " survivor";
  docs.add("long", "web").addTokens("body", longText.c_str(), "en");
  change([&](CQXIndexRequest& r) { return r.add(docs); });
  EXPECT_EQ(findIds(term("body", "survivor")), Ids{"long"}) << "the long token is skipped only";

  // A client that connects and then says nothing holds up no one else.
  const int staller = testsupport::connectToLoopback(node.port());
  ASSERT_GE(staller, 0);
  // This search uses a connection of its own while the silent one is still open, so it must be
  // answered without waiting for the other client to speak or leave.
  EXPECT_EQ(findIds(term("body", "survivor")), Ids{"long"});
  ::close(staller);

  // The parentheses are balanced, 200 on each side of a term that is fine by itself. What gets
  // this text refused is its depth, whereas the other text is broken in its syntax.
  const std::string deep = std::string(200, '(') + "body:\"fox\"" + std::string(200, ')');
  for (const std::string& text : {std::string("body:\"fox\" and and ) ("), deep}) {
    SCOPED_TRACE(text.substr(0, 30));
    auto connection = connect(node);
    // The internal query takes the text as it stands, which lets malformed input reach the node.
    // The search after each refusal checks that the node still serves others.
    CQXInternalQuery nonsense(text.c_str());
    CQXQueryRequest request(connection.get(), &nonsense);
    EXPECT_THROW(request.execute(), EQXAPIException);
    EXPECT_EQ(findIds(term("body", "survivor")), Ids{"long"});
  }
}

// Two nodes share one data folder and name each other; when the one a
// client used dies, the cluster factory moves the query to the other.
TEST_F(EndToEndTest, AQueryIsAnsweredAfterANodeDies) {
  // Both ports are chosen before either node starts, because each node is told the address of the
  // other on its start.
  const int firstPort = LocalNode::freePort();
  const int secondPort = LocalNode::freePort();
  ASSERT_GT(firstPort, 0);
  ASSERT_GT(secondPort, 0);
  LocalNode second{SEARCH_NODE_PROGRAM, data.path(), secret};
  ASSERT_TRUE(node.start(firstPort, {"127.0.0.1:" + std::to_string(secondPort)})) << node.error();
  ASSERT_TRUE(second.start(secondPort, {"127.0.0.1:" + std::to_string(firstPort)}))
      << second.error();
  indexLibrary();
  // The library was indexed through the first node, so asking the second one directly proves that
  // it reads the same data.
  EXPECT_EQ(idsOf(*find(term("title", "dogs"), &second)), Ids{"c"}) << "the index is shared";

  CQXClusterFailoverConFactory factory;
  factory.addServer(LocalNode::host(), node.port());
  factory.addServer(LocalNode::host(), second.port());
  std::unique_ptr<IQXQuery> query;
  APIFactory::createSearchBoxQuery(query, "cat", "title", "en");
  // Each call takes a new connection from the factory, so the choice of a server is made anew each
  // time. A connection held across the kill would still point to the dead node.
  auto ask = [&] {
    auto connection = factory.getConnection();
    CQXQueryRequest request(connection.get(), query.get());
    return idsOf(*request.execute());
  };
  EXPECT_EQ(ask(), (Ids{"a", "b"}));
  EXPECT_EQ(factory.getWorkingServers().size(), 2u);

  node.kill();
  // Several rounds are asked so that the result does not rest on which of the two servers the
  // factory happens to try first.
  for (int round = 0; round < 4; ++round) EXPECT_EQ(ask(), (Ids{"a", "b"})) << "round " << round;
  const auto working = factory.getWorkingServers();
  // An ASSERT, because the next line reads element 0 and must not do so on an empty list.
  ASSERT_EQ(working.size(), 1u) << "the survivor reports the dead node offline";
  EXPECT_EQ(working[0].port, second.port());
}

}  // namespace
