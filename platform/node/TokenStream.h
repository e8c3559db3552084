#pragma once

#include <string>
#include <vector>

namespace node {

// One indexable unit of token-stream text: a single token, or a group of
// alternative forms (a word with its lower-cased form and variants, or a
// phrase with its alternatives). forms[i] holds every form that stands at
// the unit's i-th position, so the forms of a group share positions.
struct TokenUnit {
  std::string text;  // the unit's own token-stream items, markers included
  std::vector<std::vector<std::string>> forms;
};

// Splits token-stream text into units. Lenient: a group that is never closed
// ends with the text, and a stray closing marker is dropped.
std::vector<TokenUnit> readTokenStream(const std::string& text);

// Splits a literal value into units the way the tokenizer would: runs of
// letters and digits are words, every other visible character is a word of
// its own.
std::vector<TokenUnit> splitLiteral(const std::string& value);

// The readable text of token-stream text: the first form of each group,
// glued where a joiner stands.
std::string plainText(const std::string& tokenText);

// Replaces the entities "&quot;", "&amp;" and "&lt;" (the only ones that
// token-stream text carries) by their characters.
std::string decodeEntities(const std::string& text);

// The tokens of a quoted query value: markers dropped, entities decoded.
std::vector<std::string> queryTokens(const std::string& tokenText);

}  // namespace node
