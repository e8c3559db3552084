/*
 * Reads just enough of a compound binary file to list its directory entries and to test the
 * protection flags of its Word stream. The whole file is loaded into memory, and the header gives
 * the sector size, the allocation table's sectors and the start of the directory. Directory
 * sectors are then followed as a linked chain through that table. Offsets are checked before bytes
 * are read, and a bad one ends in Failure(kDamaged).
 */
#include "platform/doc2text/CompoundFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/doc2text/Failure.h"

namespace doc2text {
namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr size_t kHeaderFatEntries = 109;
constexpr size_t kDirectoryEntrySize = 128;
constexpr size_t kMaxDirectorySectors = 4096;  // a bound against cyclic chains
constexpr uint32_t kMiniStreamCutoff = 4096;
// Flags of the Word file information block: encrypted, obfuscated.
constexpr uint16_t kWordProtectedFlags = 0x0100 | 0x8000;

[[noreturn]] void damaged() { throw Failure(ExitCode::kDamaged, "damaged compound file"); }

uint32_t le32(const std::string& bytes, size_t at) {
  if (at + 4 > bytes.size()) damaged();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t le16(const std::string& bytes, size_t at) {
  if (at + 2 > bytes.size()) damaged();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

class Container {
 public:
  explicit Container(std::string bytes) : bytes_(std::move(bytes)) {
    // The sector size is stored as a power of two: 9 means 512 bytes, 12 means 4096.
    uint16_t shift = le16(bytes_, 0x1E);
    if (shift != 9 && shift != 12) damaged();
    sectorSize_ = size_t{1} << shift;
    uint32_t fatSectors = le32(bytes_, 0x2C);
    for (size_t i = 0; i < kHeaderFatEntries && i < fatSectors; ++i)
      fatSectors_.push_back(le32(bytes_, 0x4C + 4 * i));
  }

  // The first bytes of a stream kept in the main allocation table (streams
  // of 4096 bytes and more); empty for a missing or smaller stream.
  std::string streamHead(const std::string& wanted, size_t size) const {
    // Walks the directory chain, with 4 entries to a 512-byte sector. Unlike directoryNames(), it
    // answers empty rather than throwing when the sector limit is reached.
    uint32_t sector = le32(bytes_, 0x30);
    for (size_t n = 0; sector != kEndOfChain && n < kMaxDirectorySectors; ++n) {
      size_t start = offsetOf(sector);
      for (size_t e = 0; e + kDirectoryEntrySize <= sectorSize_; e += kDirectoryEntrySize) {
        if (entryName(start + e) != wanted) continue;
        // Streams below the cutoff live in the mini stream, where the start sector counts in other
        // units and would lead offsetOf() to unrelated bytes.
        if (le32(bytes_, start + e + 0x78) < kMiniStreamCutoff) return {};
        // Only the stream's first sector is sure to be contiguous here, so size must not exceed
        // the sector size; the caller asks for 12 bytes.
        return bytes_.substr(offsetOf(le32(bytes_, start + e + 0x74)), size);
      }
      sector = nextSector(sector);
    }
    return {};
  }

  std::vector<std::string> directoryNames() const {
    std::vector<std::string> names;
    uint32_t sector = le32(bytes_, 0x30);
    // A chain that loops back on itself would never reach its end mark; the limit turns it into a
    // damaged file.
    for (size_t n = 0; sector != kEndOfChain; ++n) {
      if (n == kMaxDirectorySectors) damaged();
      size_t start = offsetOf(sector);
      // Unused entries are listed too, with an empty name when their length is 0.
      for (size_t e = 0; e + kDirectoryEntrySize <= sectorSize_; e += kDirectoryEntrySize)
        names.push_back(entryName(start + e));
      sector = nextSector(sector);
    }
    return names;
  }

 private:
  // The header fills sector -1, whatever the sector size.
  size_t offsetOf(uint32_t sector) const {
    size_t offset = (static_cast<size_t>(sector) + 1) * sectorSize_;
    // Values from 0xFFFFFFFA up are reserved marks, not sectors. Requiring the whole sector to lie
    // in the file lets callers read anywhere inside it.
    if (sector >= 0xFFFFFFFA || offset + sectorSize_ > bytes_.size()) damaged();
    return offset;
  }

  // Each table entry holds the number of the following sector. With 512-byte sectors there are 128
  // entries per table sector, so sector 300 is entry 44 of table sector 2.
  uint32_t nextSector(uint32_t sector) const {
    size_t perSector = sectorSize_ / 4;
    size_t index = sector / perSector;
    if (index >= fatSectors_.size()) damaged();
    return le32(bytes_, offsetOf(fatSectors_[index]) + 4 * (sector % perSector));
  }

  // Names are UTF-16; the ones that matter are ASCII.
  std::string entryName(size_t at) const {
    size_t length = le16(bytes_, at + 64);
    std::string name;
    // The stored length counts bytes including the terminating zero unit: "WordDocument" has 26,
    // and the loop stops after 12 characters. The bound of 64 keeps a bad length inside the name
    // field.
    for (size_t i = 0; i + 2 < length && i < 64; i += 2) {
      uint16_t unit = le16(bytes_, at + i);
      name.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return name;
  }

  std::string bytes_;
  size_t sectorSize_ = 512;
  std::vector<uint32_t> fatSectors_;
};

std::string readContainer(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An unreadable file yields no bytes and so also counts as damaged.
  if (bytes.size() < 512) damaged();
  return bytes;
}

}  // namespace

std::vector<std::string> compoundFileEntries(const std::string& path) {
  return Container(readContainer(path)).directoryNames();
}

bool wordStreamEncrypted(const std::string& path) {
  std::string head = Container(readContainer(path)).streamHead("WordDocument", 12);
  // The flags are the two bytes at offset 10, hence the 12-byte head.
  return head.size() == 12 && (le16(head, 0x0A) & kWordProtectedFlags) != 0;
}

}  // namespace doc2text
