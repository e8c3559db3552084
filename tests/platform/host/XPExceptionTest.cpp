/*
 * Checks how exceptions cross into the framework's own hierarchy. XPException::GetInstance hands
 * framework exceptions back untouched and wraps everything else in a plain XPException that keeps
 * the original as its cause. The tests work on exception_ptr values, so they can compare identity
 * as well as type and text. A fake index response serves to show that a convert exception carries
 * its response along.
 */
#include "platform/host/XPException.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/host/BAObjectNotInitializedException.h"
#include "platform/host/DelveConvertException.h"
#include "platform/host/DelveException.h"
#include "platform/host/DelveFileProperty.h"
#include "platform/host/ISearchIndexResponse.h"

namespace com::brindle::bedrock::util {
namespace {

namespace ex = basalt::exceptions;

// What GetInstance returned, rethrown and caught as the root type.
const XPException& rethrown(const std::exception_ptr& e, std::exception_ptr& holder) {
  // The caller owns holder, because the returned reference points to the exception object, which
  // has to outlive this function.
  holder = XPException::GetInstance(e);
  try {
    std::rethrow_exception(holder);
  } catch (const XPException& caught) {
    return caught;
  }
}

TEST(XPExceptionTest, GetInstancePassesFrameworkExceptionsOnWithTheirType) {
  // Root, direct subclasses and the delve family: a type that GetInstance did not recognise would
  // come back wrapped and fail the comparison.
  const std::exception_ptr cases[] = {
      std::make_exception_ptr(XPException("root")),
      std::make_exception_ptr(XPIllegalArgumentException("bad argument")),
      std::make_exception_ptr(XPNullPointerException("Reference cannot be null.")),
      std::make_exception_ptr(XPUnsupportedOperationException("no")),
      std::make_exception_ptr(ex::DelveException("delve")),
      std::make_exception_ptr(ex::DelveConnectException("connect")),
      std::make_exception_ptr(ex::DelveRequestRejectedException("rejected")),
      std::make_exception_ptr(ex::DelveTokenizerException("tokenizer")),
      std::make_exception_ptr(ex::DelveCheckpointException("checkpoint")),
      std::make_exception_ptr(ex::DelveConvertException("convert", {}, nullptr)),
      std::make_exception_ptr(ex::BAObjectNotInitializedException("not yet")),
  };
  for (const std::exception_ptr& original : cases) {
    const std::exception_ptr result = XPException::GetInstance(original);
    EXPECT_EQ(result, original);  // the very same object, so its type is kept
  }
}

TEST(XPExceptionTest, GetInstanceWrapsAnythingElseAsItsCause) {
  struct Case {
    std::exception_ptr original;
    std::string message;
  };
  // The text of bad_function_call is asked from the library, since it differs between
  // implementations. A thrown int has no text, and a null pointer holds no exception; both get the
  // fixed message.
  const Case cases[] = {
      {std::make_exception_ptr(std::runtime_error("caf\xC3\xA9 failed")), "caf\xC3\xA9 failed"},
      {std::make_exception_ptr(std::bad_function_call()), std::bad_function_call().what()},
      {std::make_exception_ptr(42), "Unknown exception"},
      {nullptr, "Unknown exception"},
  };
  for (const Case& c : cases) {
    std::exception_ptr holder;
    const XPException& wrapped = rethrown(c.original, holder);
    // On a reference typeid gives the dynamic type, so a subclass of XPException would not pass.
    EXPECT_EQ(typeid(wrapped), typeid(XPException)) << c.message;
    EXPECT_STREQ(wrapped.what(), c.message.c_str());
    EXPECT_EQ(wrapped.GetMessage(), FrameworkString(c.message));
    // For the null row this means that the cause is null too.
    EXPECT_EQ(wrapped.GetCause(), c.original);
  }
}

TEST(XPExceptionTest, NullPointerOverAFaultCarriesItsTextAndCause) {
  const std::exception_ptr fault = std::make_exception_ptr(std::logic_error("freed"));
  // Built from a fault instead of a message, it takes over the fault's text.
  const XPNullPointerException e(fault);
  EXPECT_STREQ(e.what(), "freed");
  EXPECT_EQ(e.GetCause(), fault);
  EXPECT_EQ(XPNullPointerException(u"Peer cannot be null.").GetMessage(),
            FrameworkString("Peer cannot be null."));
  EXPECT_EQ(XPException("plain").GetCause(), nullptr);
}

class FakeIndexResponse : public basalt::search::ISearchIndexResponse {
 public:
  void Dispose() override {}
  FrameworkString GetRequestType() override { return u"add"; }
  // A recognisable number, read back through the exception at the end.
  int GetNumDocuments() override { return 2; }
  std::shared_ptr<basalt::search::ISearchTransactionID> GetTransactionID() override {
    return nullptr;
  }
  bool isSearchable(const std::shared_ptr<basalt::search::ISearchConnection>&, int) override {
    return false;
  }
};

TEST(XPExceptionTest, ConvertExceptionSharesItsResponseAndKeepsEmptySlots) {
  const auto response = std::make_shared<FakeIndexResponse>();
  std::exception_ptr holder;
  try {
    // Two null entries stand for two failed documents without details; the list must keep its
    // length of 2.
    throw ex::DelveConvertException("2 documents failed", {nullptr, nullptr}, response);
  } catch (const ex::DelveException&) {
    // Caught as the base type, yet current_exception keeps the full object, so the rethrow below
    // can be caught as DelveConvertException again.
    holder = std::current_exception();
  }
  try {
    std::rethrow_exception(XPException::GetInstance(holder));
  } catch (const ex::DelveConvertException& e) {
    EXPECT_STREQ(e.what(), "2 documents failed");
    EXPECT_EQ(e.GetFailedDocs().size(), 2u);
    // The same pointer, so the response is shared and not copied.
    EXPECT_EQ(e.GetResponse(), response);
    EXPECT_EQ(e.GetResponse()->GetNumDocuments(), 2);
  }
  // A property that a file reports without a name or value keeps them null.
  const basalt::search::DelveFileProperty property;
  EXPECT_TRUE(property.propName.IsNull());
  EXPECT_TRUE(property.propValue.IsNull());
}

}  // namespace
}  // namespace com::brindle::bedrock::util
