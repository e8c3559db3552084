#pragma once

#include <memory>
#include <string>

#include "platform/doc2text/DocumentReader.h"
#include "platform/doc2text/FileType.h"

namespace doc2text {

// The reader for a document of a detected type, opened on its first bytes so
// that a damaged or encrypted file fails here, before any text is sent.
// Throws Failure (kUnsupported for a type that no reader handles).
std::unique_ptr<DocumentReader> openReader(const std::string& path, const Detection& detection);

}  // namespace doc2text
