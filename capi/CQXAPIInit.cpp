#include "capi/CQXAPIInit.h"

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXOutsideInTokenSource.h"
#include "inxight-wrapper/src/inxight_library.h"
#include "searchutil/io/FileUtil.h"
#include "searchutil/io/SocketUtil.h"

using BRSearchUtil::ErrorCode;
using BRSearchUtil::String;

namespace {

constexpr const char* DEFAULT_LANGUAGE_DIRECTORY = "../../inxight-3.3/lang";
constexpr int REFUSED_OWN_EXECUTABLE = 9;

// doc2text refuses to convert an executable with exit code 9, so running it on
// itself shows that it starts and answers; sending its start block does too.
// In a host that takes the exit codes of its children, a child that started
// and ended is all that can be seen.
ErrorCode selfTest(const String& command, String& error) {
  try {
    CQXOutsideInTokenSource stream(command, CQXOutsideInTokenSource::TEXT_MODE);
  } catch (const EQXTokenizerException& failure) {
    const int code = failure.getSystemErrorCode();
    if (code == REFUSED_OWN_EXECUTABLE || code == CQXOutsideInTokenSource::EXIT_CODE_LOST)
      return BRSearchUtil::OK;
    error = "Unable invoke doc2text command " + command + " on itself (received error code " +
            String(code) + " but expected 9" + "\n" + failure.what();
    return BRSearchUtil::ERROR;
  }
  return BRSearchUtil::OK;
}

ErrorCode checkDoc2text(const char* doc2textCommand, String& error) {
  const String command(doc2textCommand != nullptr ? doc2textCommand : "");
  if (!BRSearchUtil::fileExists(command)) {
    error = "Error initializing API library.  Invalid doc2text command " + command;
    return BRSearchUtil::ERROR;
  }
  apiGlobals.setDoc2textCommand(command);
  return selfTest(command, error);
}

ErrorCode startLinguistics(const char* inxightInstallationDirectory, String& error) {
  const char* directory = inxightInstallationDirectory != nullptr ? inxightInstallationDirectory
                                                                  : DEFAULT_LANGUAGE_DIRECTORY;
  inxight_status status;
  if (inxight_initialize(directory, &status) != IXS_OK) {
    error = String("Error initializing Inxight library: ") + status.message;
    return BRSearchUtil::ERROR;
  }
  apiGlobals.setInxightUp(true);
  return BRSearchUtil::OK;
}

}  // namespace

ErrorCode QXAPI_init(const char* inxightInstallationDirectory, const char* doc2textCommand,
                     String& error) {
  const ErrorCode sockets = BRSearchUtil::SocketUtil::startup(error);
  apiGlobals.setSocketLayerUp(true);
  if (sockets != BRSearchUtil::OK) return sockets;
  if (ErrorCode code = checkDoc2text(doc2textCommand, error)) return code;
  return startLinguistics(inxightInstallationDirectory, error);
}

ErrorCode QXAPI_cleanup(String& error) {
  ErrorCode result = BRSearchUtil::OK;
  if (apiGlobals.isSocketLayerUp()) {
    BRSearchUtil::SocketUtil::cleanup();
    apiGlobals.setSocketLayerUp(false);
  }
  if (apiGlobals.isInxightUp()) {
    inxight_status status;
    if (inxight_cleanup(&status) != IXS_OK) {
      error = String("Error deinitializing Inxight library: ") + status.message;
      result = BRSearchUtil::ERROR;
    }
    apiGlobals.setInxightUp(false);
  }
  return result;
}
