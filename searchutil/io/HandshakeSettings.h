#pragma once

#include "searchutil/base/ErrorCode.h"
#include "searchutil/base/String.h"

namespace BRSearchUtil {

// The two secrets of the node handshake: the six-letter acknowledgement word
// with which a node greets every connection, and the eight-character request
// key that a client sends before each request.
//
// Each comes from a setter when the host called one, else from the
// environment (BRSEARCH_ACK_WORD, BRSEARCH_REQUEST_KEY); there is no built-in
// value. A missing value, or one of the wrong length, is an ERROR whose text
// names the setting. The key is never put into any text. Reads and setters
// may be called from any thread.
class HandshakeSettings {
 public:
  static constexpr unsigned ACK_WORD_LENGTH = 6;
  static constexpr unsigned REQUEST_KEY_LENGTH = 8;
  static constexpr const char* ACK_WORD_VARIABLE = "BRSEARCH_ACK_WORD";
  static constexpr const char* REQUEST_KEY_VARIABLE = "BRSEARCH_REQUEST_KEY";

  static ErrorCode acknowledgementWord(String& word, String& errorText);
  static ErrorCode requestKey(String& key, String& errorText);

  // Override the environment; the values are checked when they are read.
  static void setAcknowledgementWord(const String& word);
  static void setRequestKey(const String& key);
  // Back to the environment for both.
  static void clearOverrides();
};

}  // namespace BRSearchUtil
