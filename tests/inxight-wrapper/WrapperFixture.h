#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "inxight-wrapper/src/inxight_session.h"
#include "platform/linguistics/ResourceLocation.h"

namespace wrappertest {

// Bytes read in pieces of at most `step`; optionally fails with a status once
// `failAfter` bytes were read.
struct Document {
  explicit Document(std::string text, size_t step = 4096) : bytes(std::move(text)), step(step) {}

  static unsigned read(void* context, char* buffer, unsigned size, inxight_status* status) {
    auto& document = *static_cast<Document*>(context);
    if (document.position >= document.failAfter) {
      inxight_set_status(*status, document.failCode, document.failMessage);
      return 0;
    }
    const size_t n =
        std::min({size_t{size}, document.step, document.bytes.size() - document.position,
                  document.failAfter - document.position});
    std::copy_n(document.bytes.data() + document.position, n, buffer);
    document.position += n;
    return static_cast<unsigned>(n);
  }

  std::string bytes;
  size_t step;
  size_t position = 0;
  size_t failAfter = std::string::npos;
  int32_t failCode = IXS_QXAPI_TEXT_EXTRACTION_EXCEPTION;
  std::string failMessage = "source failed";
};

// Sets an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name(name) {
    if (const char* old = std::getenv(name)) previous = old;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (previous)
      setenv(name, previous->c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  const char* name;
  std::optional<std::string> previous;
};

// The wrapper initialised over the bundled resources for one test.
class WrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(inxight_initialize(resources().c_str(), &status), IXS_OK) << status.message;
  }
  void TearDown() override { inxight_cleanup(&status); }

  static std::string resources() { return lingkit::bundledResourceDirectory(); }

  inxight_status status;
};

inline std::u16string utf16(const char* bytes, unsigned length) {
  std::u16string text(length / 2, u'\0');
  std::memcpy(text.data(), bytes, length);
  return text;
}

struct Token {
  std::u16string text;
  bool newGroup;
  std::vector<std::u16string> variants;
  bool operator==(const Token&) const = default;
};

// Every remaining token of a session with its variants; the error code of the
// call that ended the walk goes to `error`.
inline std::vector<Token> tokens(inxight_session* session, int32_t& error) {
  std::vector<Token> out;
  const char* text;
  unsigned length;
  bool newGroup;
  while (inxight_next_token(session, &text, &length, &newGroup, &error)) {
    Token token{utf16(text, length), newGroup, {}};
    while (inxight_next_variant(session, &text, &length, &error))
      token.variants.push_back(utf16(text, length));
    out.push_back(std::move(token));
  }
  return out;
}

}  // namespace wrappertest
