#include <gtest/gtest.h>

#include <string>

#include "capi/base/APIGlobals.h"
#include "capi/base/EQXAPIException.h"
#include "capi/util/CQXPropertyExtractor.h"
#include "tests/capi/util/ScriptedChild.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::ScriptedChild;
using testsupport::TempDir;

std::string utf8(const icu::UnicodeString* text) {
  if (text == nullptr) return "<null>";
  std::string out;
  return text->toUTF8String(out);
}

std::string describe(const CQXPropertyExtractor::PropertyVector& properties) {
  std::string out;
  for (unsigned i = 0; i < properties.size(); ++i)
    out += std::to_string(properties[i].propId) + " " + utf8(properties[i].name.get()) + "=" +
           utf8(properties[i].value.get()) + ";";
  return out;
}

// Chunks of one id form one property however many there are; a chunk of id 0
// joins the property after it; values are trimmed, the last one too.
TEST(PropertyExtractorTest, GroupsChunksIntoProperties) {
  TempDir dir;
  ScriptedChild child(dir,
                      "[ \"$1\" = --property-mode ] || exit 2\n"
                      "start\n"
                      "request; answer 3 1 'T\\000i\\000'\n"
                      "request; answer 3 1 't\\000l\\000e\\000'\n"
                      "request; answer 3 0 ' \\000 \\000A\\000'\n"
                      "request; answer 3 0 ' \\000B\\000\\n\\000'\n"
                      "request; answer 0 0 'x\\000'\n"
                      "request; answer 5 1 'W\\000h\\000o\\000'\n"
                      "request; answer 7 1 'E\\000'\n"
                      "request; answer 9 0 '\\n\\000 \\000l\\000a\\000s\\000t\\000 \\000'\n"
                      "request; answer 0 0 ''\n"
                      "request");
  auto properties = CQXPropertyExtractor::getPropertiesUnicode(dir.write("doc", "x").c_str());
  EXPECT_EQ(describe(*properties), "3 Title=A B;5 Who=x;7 E=<null>;9 <null>=last;");
  EXPECT_NE(child.recorded().find("req 4096\n"), std::string::npos);
  EXPECT_NE(child.recorded().find("req 0\n"), std::string::npos);
}

TEST(PropertyExtractorTest, EmptyAndFailedExtractions) {
  TempDir dir;
  {
    ScriptedChild child(dir, "start; request; answer 0 0 ''; request");
    EXPECT_EQ(CQXPropertyExtractor::getPropertiesUnicode(dir.write("doc", "x").c_str())->size(),
              0u);
  }
  ScriptedChild child(dir, "start; request; answer 3 1 'T\\000'; request; exit 7");
  const int descriptors = testsupport::openDescriptorCount();
  try {
    CQXPropertyExtractor::getPropertiesUnicode(dir.write("doc", "x").c_str());
    ADD_FAILURE() << "no exception";
  } catch (const EQXTextExtractionException& failure) {
    EXPECT_EQ(failure.getSystemErrorCode(), 7);
  }
  EXPECT_EQ(testsupport::openDescriptorCount(), descriptors);
}

TEST(PropertyExtractorTest, ReadsTheTitleThroughTheRealProgram) {
  TempDir dir;
  apiGlobals.setDoc2textCommand(DOC2TEXT_PROGRAM);
  const std::string page = dir.write(
      "page.html", "<html><head><title> Field notes </title></head><body>text</body></html>");
  auto properties = CQXPropertyExtractor::getPropertiesUnicode(page.c_str());
  bool found = false;
  for (unsigned i = 0; i < properties->size(); ++i)
    found = found || utf8((*properties)[i].value.get()) == "Field notes";
  EXPECT_TRUE(found) << describe(*properties);
}

}  // namespace
