/*
 * Turns token-stream text into readable text with the matched words wrapped in tags. The walk
 * collects words into a run, and flushing writes that run plain or tagged. Whether the previous
 * run matched is carried along to detect phrases. Excerpts are escaped as they are appended, so
 * words and terms are compared in escaped form.
 */
#include "capi/core/response/CQXKWIC.h"

#include <algorithm>

using BRSearchUtil::String;

namespace {

enum class Token { OPEN_GROUP, CLOSE_GROUP, JOIN, PUNCTUATION, WORD };

struct Marker {
  char second;
  Token kind;
};

// The marker tokens are a backslash and one of these bytes.
constexpr Marker kMarkers[] = {
    {'{', Token::OPEN_GROUP},
    {'}', Token::CLOSE_GROUP},
    {'~', Token::JOIN},
    {'?', Token::PUNCTUATION},
};

Token classify(const String& token) {
  if (token.getLength() != 2 || token[0u] != '\\') return Token::WORD;
  for (const Marker& marker : kMarkers) {
    if (token[1u] == marker.second) return marker.kind;
  }
  // A backslash with some other byte is an ordinary word and is written as it stands.
  return Token::WORD;
}

// The walk over the tokens; one object per call of highlightTokenText.
class Highlighter {
 public:
  Highlighter(const std::vector<String>& terms, const String& startTag, const String& endTag,
              String& out, bool* containsPhrase)
      : terms(escapedTerms(terms)),
        startTag(startTag),
        endTag(endTag),
        out(out),
        containsPhrase(containsPhrase) {}

  void run(const String& text) {
    BRSearchUtil::FieldCursor cursor(text, ' ');
    for (; !cursor.atEnd(); cursor.next()) take(cursor.getField());
    // Outside a group each word has been flushed already, so only an unclosed group can still hold
    // text.
    if (depth != 0) flushOpenGroup();
  }

 private:
  // The text holds '"', '&' and '<' as entities; the terms, as the reply
  // gave them, do not, so they are compared in the text's form.
  static std::vector<String> escapedTerms(const std::vector<String>& terms) {
    std::vector<String> escaped(terms.size());
    for (std::size_t i = 0; i < terms.size(); ++i) {
      appendEscapedText(escaped[i], terms[i], terms[i].getLength());
    }
    return escaped;
  }

  void take(const String& token) {
    bool isPunctuation = false;
    switch (classify(token)) {
      case Token::OPEN_GROUP:
        // Deeper levels count as 2, because a single close marker ends the whole group.
        depth = std::min(depth + 1, 2);
        break;
      case Token::CLOSE_GROUP:
        depth = 0;
        flush();
        break;
      case Token::JOIN:
        // Dropping the blank makes "a \~ b" come out as "ab".
        needBlank = false;
        flushOutsideGroup();
        break;
      case Token::PUNCTUATION:
        isPunctuation = true;
        flushOutsideGroup();
        break;
      case Token::WORD:
        addWord(token);
        flushOutsideGroup();
        break;
    }
    // Set after the switch, so that the flush of the token behind the mark still sees it. With the
    // terms New and York, "New \? , York" keeps lastRunMatched across the comma and reports a
    // phrase.
    afterPunctuationMark = isPunctuation;
  }

  void addWord(const String& word) {
    if (std::find(terms.begin(), terms.end(), word) != terms.end()) runMatched = true;
    // Returns before the blank is handled, so hidden variants leave no gap in the output.
    if (depth == 2) return;  // a variant inside a group counts, but is not shown
    // The blank goes in front of a word, not behind it, so a later join marker can still suppress
    // it.
    if (needBlank) {
      runText += ' ';
    } else {
      needBlank = true;
    }
    runText += word;
  }

  void flushOutsideGroup() {
    if (depth == 0) flush();
  }

  void flush() {
    if (runMatched) {
      writeMatchedRun();
      // Set only after the run is written, since writeMatchedRun reads the previous run's value;
      // otherwise a single match would count as a phrase.
      lastRunMatched = true;
      runMatched = false;
    } else {
      out += runText;
      // A punctuation mark between two matched runs keeps them one phrase.
      if (!afterPunctuationMark && runText.getLength() != 0) lastRunMatched = false;
    }
    runText = "";
  }

  // A group still open at the end is written once more, changing no state.
  void flushOpenGroup() {
    if (runMatched) {
      writeMatchedRun();
    } else {
      out += runText;
    }
  }

  // The tags never enclose the run's leading blank.
  void writeMatchedRun() {
    if (lastRunMatched && containsPhrase) *containsPhrase = true;
    // For the term b, "a b" gives the run " b", written as a blank, the start tag, "b" and the end
    // tag.
    if (runText.getLength() != 0 && runText[0u] == ' ') {
      out += ' ';
      out += startTag;
      out.append(static_cast<const char*>(runText) + 1, runText.getLength() - 1);
    } else {
      out += startTag;
      out += runText;
    }
    out += endTag;
  }

  const std::vector<String> terms;
  // The tags and the output are references and must outlive the walk; the terms are the walk's own
  // escaped copy.
  const String& startTag;
  const String& endTag;
  String& out;
  bool* containsPhrase;

  int depth = 0;
  String runText;
  bool needBlank = false;
  bool runMatched = false;
  bool lastRunMatched = false;
  bool afterPunctuationMark = false;
};

}  // namespace

void highlightTokenText(const String& text, const std::vector<String>& terms,
                        const String& startTag, const String& endTag, String& out,
                        bool* containsPhrase) {
  Highlighter(terms, startTag, endTag, out, containsPhrase).run(text);
}

// Copies the stretches between special characters whole. For "a<b" it appends "a", then the
// entity, then "b" after the loop. Text that is already escaped would have its ampersands escaped
// again, so escape only once.
void appendEscapedText(String& out, const char* text, unsigned length) {
  unsigned copiedTo = 0;
  for (unsigned i = 0; i < length; ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
      case '"':
        entity = "&quot;";
        break;
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      default:
        continue;
    }
    out.append(text + copiedTo, i - copiedTo);
    out += entity;
    copiedTo = i + 1;
  }
  out.append(text + copiedTo, length - copiedTo);
}

void CQXKWIC::setHighlightTags(const String& start, const String& end) {
  startTag = start;
  endTag = end;
}

String CQXKWIC::getContextWindow(bool& containsPhrase) const {
  return highlightText(context, containsPhrase);
}

String CQXKWIC::getContext() const { return highlightText(context); }

// The text must already be escaped; this does not do it.
String CQXKWIC::highlightText(const String& text, bool& containsPhrase) const {
  String out;
  highlightTokenText(text, tokens, startTag, endTag, out, &containsPhrase);
  return out;
}

String CQXKWIC::highlightText(const String& text) const {
  String out;
  highlightTokenText(text, tokens, startTag, endTag, out);
  return out;
}

// Each byte is escaped on its own, so an excerpt may arrive in pieces cut at any point.
void CQXKWIC::appendContext(const String& text) {
  appendEscapedText(context, text, text.getLength());
}
