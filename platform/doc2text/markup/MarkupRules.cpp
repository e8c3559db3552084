/*
 * Holds the constant element tables by which PackageReader decides what is text, what ends a line
 * and what becomes a blank.
 */
#include "platform/doc2text/markup/MarkupRules.h"

#include <array>

namespace doc2text {
namespace {

constexpr std::array<std::string_view, 1> ooxmlText{"t"};
constexpr std::array<std::string_view, 3> ooxmlLines{"p", "tr", "txbxContent"};
// Separators are written at an element's end, so a cell holding a paragraph gives its text, a line
// feed (p) and then a blank (tc).
constexpr std::array<std::string_view, 4> ooxmlBlanks{"tab", "br", "cr", "tc"};
constexpr std::array<std::string_view, 3> ooxmlSkipped{"Fallback", "delText", "instrText"};

// As the list of text elements, this means that text counts in any element within the scope.
constexpr std::array<std::string_view, 0> none{};
constexpr std::array<std::string_view, 4> odfLines{"p", "h", "table-row", "line-break"};
constexpr std::array<std::string_view, 3> odfBlanks{"s", "tab", "table-cell"};
constexpr std::array<std::string_view, 2> odfSkipped{"tracked-changes", "forms"};

constexpr MarkupRules ooxml{ooxmlText, ooxmlLines, ooxmlBlanks, ooxmlSkipped, {}};
constexpr MarkupRules odfBody{none, odfLines, odfBlanks, odfSkipped, "body"};
constexpr MarkupRules odfStyles{none, odfLines, odfBlanks, odfSkipped, "master-styles"};

}  // namespace

const MarkupRules& wordprocessingRules() { return ooxml; }
const MarkupRules& openDocumentBodyRules() { return odfBody; }
const MarkupRules& openDocumentStylesRules() { return odfStyles; }

}  // namespace doc2text
