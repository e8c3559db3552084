#include "proxies/SearchService.h"

#include <atomic>
#include <mutex>

#include "capi/CQXAPIInit.h"
#include "capi/base/APIGlobals.h"
#include "platform/host/BAObjectNotInitializedException.h"
#include "platform/quillbook/Quillbook.h"
#include "proxies/PQXClusterFailoverConFactory.h"
#include "proxies/PQXGuarded.h"
#include "proxies/PQXSingleHostConFactory.h"
#include "proxies/PQXStringConversion.h"

namespace com::brindle::basalt::impl::search {

namespace {

using bedrock::util::XPException;
using bedrock::util::XPIllegalArgumentException;

std::mutex serviceTypeLock;
std::shared_ptr<SearchService> SEARCH_SERVICE_INSTANCE;
std::atomic<int> _quillbookSearchComponent{0};

void basaltTraceCallback(APIGlobals::QXTraceLevel traceLevel, const BRSearchUtil::String& message,
                         const char* fileName, int lineNumber) {
  ExLog(_quillbookSearchComponent.load(), traceLevel, message, fileName, lineNumber);
}

bool basaltTraceLevelCallback(APIGlobals::QXTraceLevel traceLevel) {
  return ExGetFlag(_quillbookSearchComponent.load(), traceLevel) != 0;
}

// Starts the client core; on failure undoes what the start did, so that a
// later Init can start it afresh.
void startCore(const BRSearchUtil::String& directory, const BRSearchUtil::String& doc2text) {
  BRSearchUtil::String error;
  if (QXAPI_init(directory, doc2text, error) == BRSearchUtil::OK) return;
  BRSearchUtil::String ignored;
  QXAPI_cleanup(ignored);
  throw XPException(static_cast<const char*>(error));
}

// Starts the logging library for the application and names the component
// that the core's traces go to.
void startLogging(const bedrock::util::FrameworkString& applicationName, bool localMachineOnly) {
  ExInit(ToQXString(applicationName), localMachineOnly ? 1 : 0);
  _quillbookSearchComponent = ExDefineComponent("Search");
}

void installTraceHooks() {
  apiGlobals.setDebugTraceCallback(&basaltTraceCallback);
  apiGlobals.setTraceLevelCallback(&basaltTraceLevelCallback);
}

}  // namespace

void SearchService::Init(const String& inxightInstallationDirectory, const String& doc2textCommand,
                         bool enableBALogging, const String& quillbookApplicationName,
                         bool quillbookLocalMachineOnly) {
  std::lock_guard lock(serviceTypeLock);
  if (SEARCH_SERVICE_INSTANCE) {
    throw XPException("Attempt to initialize a SearchService that has already been initialized.");
  }
  PQXGuarded([&] {
    if (inxightInstallationDirectory.IsEmpty()) {
      throw XPIllegalArgumentException(
          "Unable to initialize search api: no Inxight directory specified.");
    }
    if (doc2textCommand.IsEmpty()) {
      throw XPIllegalArgumentException(
          "Unable to initialize search api: no doc2text command specified.");
    }
    startCore(ToQXString(inxightInstallationDirectory), ToQXString(doc2textCommand));
    try {
      // Nothing may fail once the hooks are set.
      std::shared_ptr<SearchService> service(new SearchService);
      startLogging(quillbookApplicationName, quillbookLocalMachineOnly);
      if (enableBALogging) installTraceHooks();
      SEARCH_SERVICE_INSTANCE = std::move(service);
    } catch (...) {
      BRSearchUtil::String ignored;
      QXAPI_cleanup(ignored);
      throw;
    }
  });
}

std::shared_ptr<SearchService> SearchService::GetInstance() {
  std::lock_guard lock(serviceTypeLock);
  if (!SEARCH_SERVICE_INSTANCE) {
    throw exceptions::BAObjectNotInitializedException(
        "SearchService.Init() must complete before a SearchService instance can be provided.");
  }
  return SEARCH_SERVICE_INSTANCE;
}

void SearchService::ShutDown() {
  std::lock_guard lock(serviceTypeLock);
  if (!SEARCH_SERVICE_INSTANCE) return;
  PQXGuarded([] {
    BRSearchUtil::String error;
    if (QXAPI_cleanup(error) != BRSearchUtil::OK)
      throw XPException(static_cast<const char*>(error));
  });
  SEARCH_SERVICE_INSTANCE.reset();
}

int SearchService::GetMaxExternalFieldBytes() { return apiGlobals.getMaxExternalFieldBytes(); }

void SearchService::SetMaxExternalFieldBytes(int maxNumBytes) {
  apiGlobals.setMaxExternalFieldBytes(maxNumBytes);
}

int SearchService::GetSearchableTimeout() { return apiGlobals.getSearchableTimeout(); }

void SearchService::SetSearchableTimeout(int timeoutSeconds) {
  apiGlobals.setSearchableTimeout(timeoutSeconds);
}

std::shared_ptr<basalt::search::ISearchConnectionFactory> SearchService::GetSingleHostConFactory(
    const String& host, int port) {
  return std::make_shared<PQXSingleHostConFactory>(host, port);
}

std::shared_ptr<basalt::search::ISearchPooledConnectionFactory>
SearchService::GetClusterFailoverConFactory() {
  return std::make_shared<PQXClusterFailoverConFactory>();
}

}  // namespace com::brindle::basalt::impl::search
