/*
 * Reads token-stream text, in which blanks separate the items and a few backslash markers stand
 * between the tokens. readTokenStream and splitLiteral both produce units of positions and forms,
 * from marked-up text and from plain values respectively. plainText and queryTokens go the other
 * way and strip the markers, the first for reading and the second for matching. No call keeps any
 * state for the next.
 */
#include "platform/node/TokenStream.h"

namespace node {
namespace {

std::vector<std::string> splitBlanks(const std::string& text) {
  std::vector<std::string> items;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
      ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' &&
           text[end] != '\r')
      ++end;
    if (end > at) items.push_back(text.substr(at, end - at));
    at = end;
  }
  return items;
}

// Only a whole item counts as a marker; a token that merely begins with a backslash is an ordinary
// token.
bool isMarker(const std::string& item) {
  return item == "\\{" || item == "\\}" || item == "\\~" || item == "\\?";
}

void appendText(std::string& text, const std::string& item) {
  if (!text.empty()) text += ' ';
  text += item;
}

// Collects the alternatives of one group and turns them into a unit.
struct GroupBuilder {
  std::string text;
  std::vector<std::vector<std::string>> alternatives;

  TokenUnit finish() {
    TokenUnit unit;
    unit.text = text;
    // Turns the alternatives from rows into positions: "New York" and "NYC" give forms[0] with New
    // and NYC, and forms[1] with York. Shorter alternatives add nothing to the later positions.
    for (const auto& alternative : alternatives) {
      if (alternative.size() > unit.forms.size()) unit.forms.resize(alternative.size());
      for (std::size_t i = 0; i < alternative.size(); ++i) unit.forms[i].push_back(alternative[i]);
    }
    return unit;
  }
};

}  // namespace

std::vector<TokenUnit> readTokenStream(const std::string& text) {
  std::vector<TokenUnit> units;
  // These markers belong to the text of the unit that follows; any left at the end of the input
  // are dropped.
  std::string prefix;  // joiner and punctuation markers before the next unit
  bool inGroup = false;
  GroupBuilder group;
  for (const std::string& item : splitBlanks(text)) {
    if (inGroup) {
      appendText(group.text, item);
      // Inside a group an opening marker starts the next alternative and does not nest, so a
      // single closing marker ends the whole group, and a group with three forms has three opening
      // markers.
      if (item == "\\{") {
        group.alternatives.emplace_back();
      } else if (item == "\\}") {
        TokenUnit unit = group.finish();
        // A group without any token has no forms and gives no unit.
        if (!unit.forms.empty()) units.push_back(std::move(unit));
        inGroup = false;
      } else if (!isMarker(item)) {
        group.alternatives.back().push_back(item);
      }
      continue;
    }
    if (item == "\\{") {
      inGroup = true;
      // Starts with one empty alternative, so that back() has an element to fill when the first
      // token arrives.
      group = GroupBuilder{prefix, {{}}};
      appendText(group.text, item);
      prefix.clear();
    } else if (item == "\\~" || item == "\\?") {
      appendText(prefix, item);
    } else if (item != "\\}") {
      TokenUnit unit;
      unit.text = prefix;
      appendText(unit.text, item);
      unit.forms.push_back({item});
      units.push_back(std::move(unit));
      prefix.clear();
    }
  }
  if (inGroup) {
    TokenUnit unit = group.finish();
    if (!unit.forms.empty()) units.push_back(std::move(unit));
  }
  return units;
}

// Splits "C3-PO" into "C3", "-" and "PO", each a unit with one position and one form. Blanks and
// control bytes only separate.
std::vector<TokenUnit> splitLiteral(const std::string& value) {
  std::vector<TokenUnit> units;
  auto isWordByte = [](unsigned char c) {
    // Bytes from 0x80 up count as letters, which keeps multi-byte UTF-8 characters in one piece.
    // Setting bit 0x20 folds capitals onto small letters, so one range test serves both.
    return c >= 0x80 || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
  };
  std::size_t at = 0;
  while (at < value.size()) {
    unsigned char c = static_cast<unsigned char>(value[at]);
    if (c <= ' ') {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    if (isWordByte(c))
      while (end < value.size() && isWordByte(static_cast<unsigned char>(value[end]))) ++end;
    std::string word = value.substr(at, end - at);
    units.push_back(TokenUnit{word, {{word}}});
    at = end;
  }
  return units;
}

std::string plainText(const std::string& tokenText) {
  std::string plain;
  bool tokenStart = true;
  bool needBlank = false;
  // 0 is outside a group, 1 in its first form and 2 in the later alternatives, whose text is
  // skipped. The items \{ Houses \{ house \} \~ . come out as "Houses.".
  int depth = 0;
  for (std::size_t i = 0; i < tokenText.size(); ++i) {
    char c = tokenText[i];
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      tokenStart = true;
      continue;
    }
    if (tokenStart && c == '\\' && i + 1 < tokenText.size()) {
      char next = tokenText[i + 1];
      if (depth == 0 && next == '{') {
        depth = 1;
        ++i;
        continue;
      }
      if (depth >= 1 && next == '{') {
        depth = 2;
        ++i;
        continue;
      }
      if (depth >= 1 && next == '}') {
        depth = 0;
        ++i;
        continue;
      }
      // A joiner within a skipped alternative must not glue the text that follows the group.
      if (depth == 2) continue;
      if (next == '~') {
        needBlank = false;
        ++i;
        continue;
      }
      if (next == '?') {
        ++i;
        continue;
      }
    }
    if (depth == 2) continue;
    // The blank is written before a token and not after the last one, so the result has no
    // trailing blank and a run of blanks shrinks to one.
    if (tokenStart && needBlank) plain += ' ';
    plain += c;
    tokenStart = false;
    needBlank = true;
  }
  return plain;
}

std::string decodeEntities(const std::string& text) {
  static constexpr struct {
    const char* entity;
    char character;
  } entities[] = {{"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}};
  std::string decoded;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == '&') {
      for (const auto& entry : entities) {
        std::string entity(entry.entity);
        if (text.compare(i, entity.size(), entity) == 0) {
          decoded += entry.character;
          // Moves past the whole entity, so decoded characters are not read again: "&amp;lt;"
          // becomes "&lt;" and not "<".
          i += entity.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) decoded += text[i++];
  }
  return decoded;
}

std::vector<std::string> queryTokens(const std::string& tokenText) {
  std::vector<std::string> tokens;
  for (const std::string& item : splitBlanks(tokenText))
    if (!isMarker(item)) tokens.push_back(decodeEntities(item));
  return tokens;
}

}  // namespace node
