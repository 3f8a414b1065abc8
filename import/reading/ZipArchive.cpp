/*
 * Reads a ZIP archive straight from caller-owned bytes with libzip. Open opens the bytes read-only
 * and lists the file members, sorted by name. Read streams one member through a stack buffer into
 * the caller's callback. unpacked_ is shared by every Read on one archive and only grows, so the
 * byte limit covers all members together, including members that were stopped or found damaged.
 */
#include "import/reading/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <array>

namespace {

// Each call of the piece callback gets at most this many bytes.
constexpr std::size_t kPieceSize = 64 * 1024;

struct CFileCloser {
  // Closes the member on every return of Read, the early returns included.
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

bool LooksLikeZip(std::string_view bytes) { return bytes.starts_with(std::string_view("PK\x03\x04", 4)); }

void CZipArchive::CCloser::operator()(struct zip* archive) const { zip_discard(archive); }

CZipArchive::~CZipArchive() = default;

std::unique_ptr<CZipArchive> CZipArchive::Open(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // freep 0 means libzip never frees the bytes, which stay the caller's.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    return nullptr;
  }
  zip_t* opened = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (opened == nullptr) {
    // Only a failed open leaves the source with the caller; once the archive is opened, it owns
    // the source.
    zip_source_free(source);
    return nullptr;
  }
  auto archive = std::make_unique<CZipArchive>(COpened{});
  archive->archive_.reset(opened);
  const zip_int64_t count = zip_get_num_entries(opened, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(opened, static_cast<zip_uint64_t>(index), 0, &stat) != 0) continue;
    if ((stat.valid & ZIP_STAT_NAME) == 0 || stat.name == nullptr) continue;
    const std::string name = stat.name;
    // A name ending in '/' is a folder, not a file.
    if (name.empty() || name.back() == '/') continue;
    archive->members_.push_back({name, static_cast<std::uint64_t>(index), stat.size, stat.comp_size});
  }
  std::sort(archive->members_.begin(), archive->members_.end(),
            [](const CMember& a, const CMember& b) { return a.name < b.name; });
  return archive;
}

bool CZipArchive::TooTight(const CMember& member) const {
  // With a packed size of 1000, a stated 200001 bytes is too tight and 200000 is not; a packed
  // size of 0 counts as 1.
  return member.size > kZipMaxRatio * std::max<std::uint64_t>(member.packedSize, 1);
}

EZipRead CZipArchive::Read(const CMember& member, const CPiece& piece) {
  if (TooTight(member)) return EZipRead::kTooTight;
  // Refuses before unpacking anything: with 150 MiB already counted, a member stating 60 MiB gives
  // kTooLarge.
  if (unpacked_ + member.size > kZipMaxUnpacked) return EZipRead::kTooLarge;
  std::unique_ptr<zip_file_t, CFileCloser> file(zip_fopen_index(archive_.get(), member.index, 0));
  if (!file) return EZipRead::kDamaged;
  std::array<char, kPieceSize> buffer;
  std::uint64_t read = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
    if (got < 0) return EZipRead::kDamaged;
    if (got == 0) break;
    read += static_cast<std::uint64_t>(got);
    // The stated sizes are the archive's word only: what is really unpacked
    // is held to the same limits.
    unpacked_ += static_cast<std::uint64_t>(got);
    // A member that yields more bytes than it states counts as damaged and is not read further.
    if (read > member.size) return EZipRead::kDamaged;
    if (unpacked_ > kZipMaxUnpacked) return EZipRead::kTooLarge;
    if (!piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) return EZipRead::kStopped;
  }
  // Fewer bytes than stated means the member was cut off.
  return read == member.size ? EZipRead::kOk : EZipRead::kDamaged;
}
