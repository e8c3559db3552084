#include "capi/util/CQXFileTokenSource.h"

#include "capi/base/APIGlobals.h"
#include "capi/util/CQXOutsideInTokenSource.h"
#include "capi/util/CQXRawFileTokenSource.h"

using BRSearchUtil::String;
using Config = CQXTokenizerConfig;

namespace {

// "page.htm", "page.html" and any ".htm" followed by one more character, in
// this case only.
bool hasHtmlExtension(const String& path) {
  const int at = path.findLast(String(".htm"));
  if (at <= 0) return false;
  const unsigned left = path.getLength() - static_cast<unsigned>(at);
  return left == 4 || left == 5;
}

constexpr Config::Format kFormatOfType[] = {Config::UNKNOWN_FORMAT, Config::PLAINTEXT,
                                            Config::HTML};

}  // namespace

CQXFileTokenSource::CQXFileTokenSource(const char* path, CQXTokenizerConfig* config)
    : path(path), config(config) {
  openFile();
}

CQXFileTokenSource::CQXFileTokenSource(const CQXFileTokenSource& other)
    : CQXTokenSource(other), path(other.path), config(other.config) {
  openFile();
}

CQXFileTokenSource::~CQXFileTokenSource() = default;

bool CQXFileTokenSource::canParseHTML() {
  if (!throughDoc2text) useDoc2text();
  return true;
}

void CQXFileTokenSource::openFile() {
  qxTrace(APIGlobals::TRACE_STEP, [&] { return "CQXFileTokenSource::openFile for file " + path; });
  if (!config->usesInxight()) {
    useDoc2text();
    return;
  }
  int type = identifyFileType();
  if (type == PLAIN_TEXT && hasHtmlExtension(path)) {
    type = HTML_FILE;
    qxTrace(APIGlobals::TRACE_DETAIL,
            [] { return "Overriding file type to HTML based on filename extension."; });
  }
  if (type < NOT_RECOGNISED || type > HTML_FILE) {
    useDoc2text();
    return;
  }
  config->setFormat(kFormatOfType[type]);
  inner = std::make_unique<CQXRawFileTokenSource>(path);
  throughDoc2text = false;
}

// The identifying child ends by itself once it has sent the type; closing it
// reports a child that failed.
int CQXFileTokenSource::identifyFileType() {
  CQXOutsideInTokenSource identifier(path, CQXOutsideInTokenSource::FILE_ID_MODE);
  identifier.closeProcess(false);
  return identifier.getFileType();
}

void CQXFileTokenSource::useDoc2text() {
  inner = std::make_unique<CQXOutsideInTokenSource>(path, CQXOutsideInTokenSource::TEXT_MODE);
  throughDoc2text = true;
  config->setEncoding(Config::UCS_2);
  config->setFormat(Config::PLAINTEXT);
}
