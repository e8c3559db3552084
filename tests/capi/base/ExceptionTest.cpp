/*
 * Checks what the exceptions carry, which handlers catch them and who owns the index response
 * inside a conversion failure. That response has one owner at a time: it passes from the exception
 * to whoever asks first, or to a copy of the exception. A response that counts its deletions makes
 * a leak show as 0 and a double deletion as 2.
 */
#include <gtest/gtest.h>

#include "capi/base/EQXAPIException.h"
#include "capi/base/EQXIndexRequestConvertException.h"
#include "capi/core/response/CQXIndexResponse.h"

namespace {

// An index response that counts its deletions.
class CountedResponse : public CQXIndexResponse {
 public:
  // The counter belongs to the test and must outlive the response, since the destructor writes to
  // it.
  explicit CountedResponse(int* deletions) : deletions(deletions) {}
  ~CountedResponse() override { ++*deletions; }

 private:
  int* deletions;
};

TEST(ExceptionTest, CodesDefaultToZeroAndSurviveCopies) {
  const EQXAPIException plain("broken");
  EXPECT_STREQ(plain.what(), "broken");
  EXPECT_EQ(plain.getErrorCode(), 0);
  EXPECT_EQ(plain.getSystemErrorCode(), 0);

  const EQXTokenizerException original("tokenizer failed", 7, 9);
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested
  const EQXTokenizerException copy(original);
  EXPECT_STREQ(copy.getMessage(), "tokenizer failed");
  EXPECT_EQ(copy.getErrorCode(), 7);
  EXPECT_EQ(copy.getSystemErrorCode(), 9);
}

// Throws the same exception each time and reports whether the given handler type takes it. The
// catch-all turns a mismatch into false instead of letting the exception escape.
template <typename Handler>
bool caughtBy() {
  try {
    throw EQXTextExtractionException("no text");
  } catch (const Handler&) {
    return true;
  } catch (...) {
    return false;
  }
}

TEST(ExceptionTest, TextExtractionFailureIsCaughtByEveryBaseAndNoSibling) {
  EXPECT_TRUE(caughtBy<EQXNonFatalTokenizerException>());
  EXPECT_TRUE(caughtBy<EQXTokenizerException>());
  EXPECT_TRUE(caughtBy<EQXIOException>());
  EXPECT_TRUE(caughtBy<EQXAPIException>());
  EXPECT_TRUE(caughtBy<std::exception>());
  EXPECT_FALSE(caughtBy<EQXLanguageIdentificationException>());
  EXPECT_FALSE(caughtBy<EQXConnectException>());
}

TEST(ExceptionTest, ConvertExceptionHandsItsResponseOutOnce) {
  int deletions = 0;
  {
    // The exception takes over the raw pointer. The inner block makes the pointer and the
    // exception end before the final count is read.
    EQXIndexRequestConvertException failure("3 documents failed", {0, 4, 7},
                                            new CountedResponse(&deletions));
    auto response = failure.getIndexResponse();
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(failure.getIndexResponse(), nullptr);
    EXPECT_EQ(deletions, 0);
  }
  EXPECT_EQ(deletions, 1);  // by the caller's pointer, not by the exception
}

TEST(ExceptionTest, ConvertExceptionCopyTakesTheResponseOver) {
  int deletions = 0;
  {
    EQXIndexRequestConvertException source("failed", {2, 3}, new CountedResponse(&deletions));
    // Copying empties the source of its response, while the list of failed documents is duplicated
    // and remains in both.
    EQXIndexRequestConvertException copy(source);
    EXPECT_EQ(source.getIndexResponse(), nullptr);
    EXPECT_EQ(source.getFailedDocs(), (std::vector<uint32_t>{2, 3}));
    EXPECT_EQ(copy.getFailedDocs(), (std::vector<uint32_t>{2, 3}));
    EXPECT_STREQ(copy.what(), "failed");
  }
  EXPECT_EQ(deletions, 1);  // the copy still owned it
}

TEST(ExceptionTest, ConvertExceptionWithoutResponse) {
  EQXIndexRequestConvertException failure("failed", {}, nullptr);
  EXPECT_EQ(failure.getIndexResponse(), nullptr);
  EXPECT_TRUE(failure.getFailedDocs().empty());
}

}  // namespace
