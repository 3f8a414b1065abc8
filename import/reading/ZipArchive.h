#pragma once
// CZipArchive: a ZIP archive held in memory (as savings banks deliver their
// CAMT files), read with libzip. Its members are listed by name; a member is
// read in pieces, so that no member is ever held whole, and within limits a
// crafted archive cannot pass: at most kZipMaxUnpacked bytes unpacked over
// all members, and no member packed more tightly than kZipMaxRatio to one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::uint64_t kZipMaxUnpacked = 200ULL * 1024 * 1024;
inline constexpr std::uint64_t kZipMaxRatio = 200;

// Whether the bytes begin with the signature of a ZIP archive.
bool LooksLikeZip(std::string_view bytes);

// How reading a member ended.
enum class EZipRead {
  kOk,
  kStopped,     // the reader of the pieces wanted no more
  kDamaged,     // the member cannot be unpacked (cut off, wrong checksum)
  kTooTight,    // packed more tightly than kZipMaxRatio to one
  kTooLarge,    // the archive's limit of unpacked bytes is reached
};

class CZipArchive {
 public:
  struct CMember {
    std::string name;
    std::uint64_t index = 0;
    std::uint64_t size = 0;        // unpacked, as the archive states it
    std::uint64_t packedSize = 0;
  };

  // The archive in `bytes` (which must outlive it); null when it is no
  // readable archive.
  static std::unique_ptr<CZipArchive> Open(std::string_view bytes);
  // Made by Open only.
  struct COpened {};
  explicit CZipArchive(COpened) {}
  ~CZipArchive();
  CZipArchive(const CZipArchive&) = delete;
  CZipArchive& operator=(const CZipArchive&) = delete;

  // The members that are files (no folders), sorted by name.
  const std::vector<CMember>& Members() const { return members_; }

  // Unpacks the member and hands it on in pieces; `piece` returns false to
  // stop. Counts the bytes against the archive's limit.
  using CPiece = std::function<bool(std::string_view piece)>;
  EZipRead Read(const CMember& member, const CPiece& piece);

 private:
  struct CCloser {
    void operator()(struct zip* archive) const;
  };
  bool TooTight(const CMember& member) const;

  std::unique_ptr<struct zip, CCloser> archive_;
  std::vector<CMember> members_;
  std::uint64_t unpacked_ = 0;
};
