/*
 * Builds small documents in memory as input for the text extraction tests: the parts of a
 * word-processing file and a one-page PDF. The XML helpers wrap content in its root element,
 * wordDocument gathers the parts as named members, and writeZip stores such members as an archive
 * on disk. The PDF is returned as bytes, with its offsets and lengths computed from the text it is
 * given.
 */
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace doc2texttest {

using Members = std::vector<std::pair<std::string, std::string>>;

// Writes a zip file of the given members, in order.
inline void writeZip(const std::string& path, const Members& members) {
  // Owning pointers free the archive and each entry on every way out, the throw below included.
  std::unique_ptr<archive, decltype(&archive_write_free)> zip(archive_write_new(),
                                                              archive_write_free);
  archive_write_set_format_zip(zip.get());
  if (archive_write_open_filename(zip.get(), path.c_str()) != ARCHIVE_OK)
    throw std::runtime_error("cannot write " + path);
  for (const auto& [name, bytes] : members) {
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                        archive_entry_free);
    archive_entry_set_pathname(entry.get(), name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    // The size must be known before the header is written, because the data follows it.
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(bytes.size()));
    archive_write_header(zip.get(), entry.get());
    archive_write_data(zip.get(), bytes.data(), bytes.size());
  }
  // Closing writes the directory at the end of the zip, without which readers cannot list the
  // members.
  archive_write_close(zip.get());
}

constexpr const char* kWordNamespace =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";

// The root comes without its prefix: "document" gives a w:document element. The body is inserted
// unescaped, so it must already be well-formed XML.
inline std::string wordXml(const std::string& root, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:" + root + " " + kWordNamespace + ">" +
         body + "</w:" + root + ">";
}

inline std::string coreProperties(const std::string& title, const std::string& author) {
  // Title and author are not escaped either: a caller passes "A &amp; B" to get the title "A & B".
  return "<?xml version=\"1.0\"?><cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
         "xmlns:dcterms=\"http://purl.org/dc/terms/\">"
         "<dc:title>" +
         title + "</dc:title><dc:creator>" + author +
         "</dc:creator>"
         "<dcterms:created>2020-01-02T03:04:05Z</dcterms:created></cp:coreProperties>";
}

// A word-processing document: a body paragraph, a text box given both as
// the drawing and as its fallback rendering, a footnote and properties.
inline Members wordDocument() {
  // Each part tests one decision of a reader: taking both the choice and its fallback would give
  // "Boxed words" twice, the two runs must join to "split run", and "deleted" is text marked as
  // removed.
  std::string body =
      "<w:body><w:p><w:r><w:t>Body paragraph</w:t></w:r></w:p>"
      "<w:p><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:txbxContent><w:p><w:r>"
      "<w:t>Boxed words</w:t></w:r></w:p></w:txbxContent></mc:Choice><mc:Fallback>"
      "<w:txbxContent><w:p><w:r><w:t>Boxed words</w:t></w:r></w:p></w:txbxContent>"
      "</mc:Fallback></mc:AlternateContent></w:r></w:p>"
      "<w:p><w:r><w:t xml:space=\"preserve\">split </w:t></w:r><w:r><w:t>run</w:t></w:r>"
      "<w:r><w:delText>deleted</w:delText></w:r></w:p></w:body>";
  std::string notes =
      "<w:footnote w:id=\"1\"><w:p><w:r><w:t>Footnote words</w:t></w:r></w:p></w:footnote>";
  return {{"[Content_Types].xml", "<Types/>"},
          {"word/document.xml", wordXml("document", body)},
          {"word/footnotes.xml", wordXml("footnotes", notes)},
          {"docProps/core.xml", coreProperties("A &amp; B", "Ann Author")}};
}

// A PDF of one page that shows text, with a correct cross-reference table.
inline std::string tinyPdf(const std::string& text, bool withTrailer = true) {
  // The text lands inside a PDF string in parentheses as it is, so a backslash or an unpaired
  // parenthesis in it would change the string.
  std::string stream = "BT /F1 12 Tf 72 720 Td (" + text + ") Tj ET";
  // The order matters: the object at index i gets the number i + 1, and references such as "4 0 R"
  // and the trailer's "6 0 R" count on it.
  std::vector<std::string> objects{
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R ") +
          "/Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Title (Tiny Title) /Author (Pat Writer) >>"};
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so it points at the object's number. The first is 9,
    // the length of the header line.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  size_t xref = pdf.size();
  // The table has one entry more than there are objects, for the free entry 0: six objects give "0
  // 7".
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[32];
    // Each entry must be exactly 20 bytes, which is why there is a blank before the line break;
    // offset 9 becomes "0000000009 00000 n".
    std::snprintf(line, sizeof(line), "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" + std::to_string(xref) + "\n";
  // Without withTrailer just this end marker is missing; the trailer dictionary and startxref are
  // still written.
  if (withTrailer) pdf += "%%EOF\n";
  return pdf;
}

}  // namespace doc2texttest
