#pragma once
// The bands of the interest screen: read from an account record, edited one
// at a time with the neighbour bands kept contiguous, and written back into
// the record's interest columns. Fixed costs and the interest period belong
// to the account, not to a band: every band shows and edits the same
// values, so writing back never loses them. Nothing here shows anything;
// the refusal of a fifth band goes through the message sink.
// User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "accounting/InterestMath.h"

// At most one band per kind, and the account row holds four.
inline constexpr int kMaxInterestBands = 4;

inline constexpr const char* kTooManyBandsText =
    "Es sind höchstens vier Zinsbereiche möglich. Der Zins wird nicht übernommen.";

struct CEditedBand {
  EInterestKind kind = EInterestKind::None;
  double upper = kNoUpperLimit;
  double lower = kNoLowerLimit;
  double rate = 0.0;
  friend bool operator==(const CEditedBand&, const CEditedBand&) = default;
};

class CInterestBandSet {
 public:
  // The account's bands as the screen shows them: the bands holding a
  // balance, from the top down, without the 0 % bands at the bottom (a 0 %
  // band above a band with a rate stays); the last band reaches down
  // without limit. An account without interest computation and without any
  // rate has no band.
  static CInterestBandSet FromAccount(const CBestandsdatenRow& account);

  const std::vector<CEditedBand>& Bands() const { return bands_; }
  double fixedCosts = 0.0;  // "fixe Kosten"
  int period = 1;           // "Zinszahlung am:" (BerechnungAm, 1 ... 4)

  // The kinds the kind list offers for the band at index (-1: a new band):
  // kinds not used yet ("Überziehungzins" only beside a "DipsoZins" band,
  // "Guthabenzins2" only beside a "Guthabenzins" band, "Überziehungzins2"
  // only beside an "Überziehungzins" band), the band's own kind included.
  std::vector<EInterestKind> OfferedKinds(int index) const;
  // The kind a new band starts with: the first offered kind from
  // "Guthabenzins" on; None when no kind is left.
  EInterestKind NewBandKind() const;
  // A new band of the kind with its default limits and rate 0.
  CEditedBand NewBand(EInterestKind kind) const;

  // Takes the band over at index (-1: a new band): its kind is determined
  // anew from its limits (the chosen kind stays when the limits name none),
  // the neighbours are moved or made so the bands stay contiguous, and the
  // bands are sorted by upper limit, highest first. A change that would
  // need a fifth band is refused (message) and nothing changes. Returns
  // false when refused.
  bool TakeOver(int index, CEditedBand band);
  void Remove(int index);

  // Writes the bands into the interest columns: band i gives Zins_Grenze_i
  // (its lower limit; the last band reaches down without limit) and
  // Zins_Proz_i; the columns of missing bands hold no balance and rate 0.
  // With a band CalcZins becomes 1, without one 0; BetragFixKosten and
  // BerechnungAm are the account's values.
  void WriteBack(CBestandsdatenRow& account) const;

 private:
  int IndexOf(EInterestKind kind) const;
  bool Has(EInterestKind kind) const { return IndexOf(kind) >= 0; }
  // Makes the band of the kind, or moves its upper limit (or its lower
  // limit for bands above) to the edge.
  void FollowBelow(EInterestKind kind, double edge);
  void AdjustNeighbours(const CEditedBand& band);
  void Sort();

  std::vector<CEditedBand> bands_;
};

// The limit texts of the list and the details: "%0.2f", or "oben unbegr." /
// "unten unbegr." for the open ends.
std::string UpperLimitText(double upper);
std::string LowerLimitText(double lower);
// The limit fields of the details: the German number form (1.000,00) or
// the open end's text, and back; the open end's text means 1000000 or
// -1000000, anything else is read as a German number.
std::string UpperLimitField(double upper);
std::string LowerLimitField(double lower);
double ParseLimitField(std::string_view text);
