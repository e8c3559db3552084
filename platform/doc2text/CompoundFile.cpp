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
    uint16_t shift = le16(bytes_, 0x1E);
    if (shift != 9 && shift != 12) damaged();
    sectorSize_ = size_t{1} << shift;
    uint32_t fatSectors = le32(bytes_, 0x2C);
    for (size_t i = 0; i < kHeaderFatEntries && i < fatSectors; ++i)
      fatSectors_.push_back(le32(bytes_, 0x4C + 4 * i));
  }

  std::vector<std::string> directoryNames() const {
    std::vector<std::string> names;
    uint32_t sector = le32(bytes_, 0x30);
    for (size_t n = 0; sector != kEndOfChain; ++n) {
      if (n == kMaxDirectorySectors) damaged();
      size_t start = offsetOf(sector);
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
    if (sector >= 0xFFFFFFFA || offset + sectorSize_ > bytes_.size()) damaged();
    return offset;
  }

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

}  // namespace

std::vector<std::string> compoundFileEntries(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 512) damaged();
  return Container(std::move(bytes)).directoryNames();
}

}  // namespace doc2text
