/*
 * Supplies the two handshake values, each from an override set in the process or else from an
 * environment variable. Both getters go through readSetting, which checks the length; the setters
 * store without checking. One mutex guards both overrides.
 */
#include "searchutil/io/HandshakeSettings.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace BRSearchUtil {

namespace {

struct Overrides {
  std::mutex mutex;
  std::optional<String> ackWord;
  std::optional<String> requestKey;
};

Overrides& overrides() {
  static Overrides instance;
  return instance;
}

// An override wins even when its length is wrong; the environment is not tried then. value is
// assigned only on success.
ErrorCode readSetting(const std::optional<String>& override, const char* variable, unsigned length,
                      String& value, String& errorText) {
  String found;
  {
    // override refers into the shared object, so it may be read only with the mutex held; the
    // length check then works on a copy.
    std::lock_guard guard(overrides().mutex);
    if (override) {
      found = *override;
    } else if (const char* text = std::getenv(variable)) {
      found = text;
    } else {
      errorText = String("the setting ") + variable + " is not set";
      return ERROR;
    }
  }
  if (found.getLength() != length) {
    errorText =
        String("the setting ") + variable + " must be " + String(length) + " characters long";
    return ERROR;
  }
  value = found;
  return OK;
}

}  // namespace

ErrorCode HandshakeSettings::acknowledgementWord(String& word, String& errorText) {
  return readSetting(overrides().ackWord, ACK_WORD_VARIABLE, ACK_WORD_LENGTH, word, errorText);
}

ErrorCode HandshakeSettings::requestKey(String& key, String& errorText) {
  return readSetting(overrides().requestKey, REQUEST_KEY_VARIABLE, REQUEST_KEY_LENGTH, key,
                     errorText);
}

void HandshakeSettings::setAcknowledgementWord(const String& word) {
  std::lock_guard guard(overrides().mutex);
  overrides().ackWord = word;
}

void HandshakeSettings::setRequestKey(const String& key) {
  std::lock_guard guard(overrides().mutex);
  overrides().requestKey = key;
}

void HandshakeSettings::clearOverrides() {
  std::lock_guard guard(overrides().mutex);
  overrides().ackWord.reset();
  overrides().requestKey.reset();
}

}  // namespace BRSearchUtil
