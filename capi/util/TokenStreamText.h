#pragma once

#include <unicode/umachine.h>

#include <string>
#include <string_view>

#include "searchutil/base/String.h"

// The token-stream text: the one textual form in which all searchable text
// goes to the server. Every item is followed by one blank:
//   "\{ "  opens a group of alternative forms, and introduces each further form
//   "\} "  closes the group
//   "\~ "  the next token followed the previous one without white space
//   "\? "  the next token is one punctuation character
//   "_ "   directly after a form: the form is a variant or stem
// A punctuation token that is '"', '&' or '<' is written as its entity.
// Stored indexes depend on this form byte for byte.
namespace tokentext {

inline constexpr std::u16string_view kOpenGroup = u"\\{ ";
inline constexpr std::u16string_view kCloseGroup = u"\\} ";
inline constexpr std::u16string_view kJoiner = u"\\~ ";
inline constexpr std::u16string_view kPunctuation = u"\\? ";
inline constexpr std::u16string_view kVariantMark = u"_ ";

// Appends a punctuation token, as its entity where it needs one.
void appendEscapedPunctuation(std::u16string& out, const UChar* token, int32_t length);

// Blanks what XML forbids: control units other than tab, line feed and
// carriage return, U+FFFE, U+FFFF, and surrogates that are not followed by a
// surrogate (together with the unit after them).
void sanitise(std::u16string& text);

}  // namespace tokentext

// Appends the readable text of token-stream text: the first form of each
// group, joined tokens glued together, markers and further forms dropped.
// Entities are copied as they stand.
void tokenTextToPlainText(const BRSearchUtil::String& tokenText, BRSearchUtil::String& plain);
