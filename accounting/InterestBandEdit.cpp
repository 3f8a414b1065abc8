/*
 * Edits an account's interest bands as an ordered list, each band with a kind, an upper and lower
 * balance limit and a rate. FromAccount loads the bands from the account row, and WriteBack stores
 * them into its three limit fields and four rate fields. Kinds are offered in a fixed order, and
 * some kinds only once the neighbour they depend on exists. TakeOver applies one edited band on a
 * copy, moves the neighbouring bands' limits to meet it, checks the band count, sorts by
 * descending upper limit and only then replaces the list, so a refused edit leaves the set
 * unchanged.
 */
#include "accounting/InterestBandEdit.h"

#include <algorithm>

#include "model/Messages.h"
#include "storage/Format.h"
#include "storage/StrFormat.h"

namespace {

// These texts stand for the unbounded limits. ParseLimitField maps them back only on an exact
// match.
constexpr std::string_view kNoUpperText = "oben unbegr.";
constexpr std::string_view kNoLowerText = "unten unbegr.";

// The order in which kinds are offered; NewBandKind takes the first one available.
constexpr EInterestKind kKindOrder[] = {EInterestKind::Guthabenzins, EInterestKind::DispoZins,
                                        EInterestKind::Ueberziehungzins, EInterestKind::Guthabenzins2,
                                        EInterestKind::Ueberziehungzins2};

// The band a kind is only offered beside.
EInterestKind RequiredNeighbour(EInterestKind kind) {
  switch (kind) {
    case EInterestKind::Ueberziehungzins:
      return EInterestKind::DispoZins;
    case EInterestKind::Guthabenzins2:
      return EInterestKind::Guthabenzins;
    case EInterestKind::Ueberziehungzins2:
      return EInterestKind::Ueberziehungzins;
    default:
      return EInterestKind::None;
  }
}

// Any non-zero rate counts, even when interest calculation is switched off.
bool HasAnyRate(const CBestandsdatenRow& account) {
  return account.Zins_Proz_0 != 0.0 || account.Zins_Proz_1 != 0.0 || account.Zins_Proz_2 != 0.0 ||
         account.Zins_Proz_3 != 0.0;
}

}  // namespace

CInterestBandSet CInterestBandSet::FromAccount(const CBestandsdatenRow& account) {
  CInterestBandSet set;
  set.fixedCosts = account.BetragFixKosten;
  // A period outside 1..4 falls back to 1.
  set.period = account.BerechnungAm >= 1 && account.BerechnungAm <= 4 ? account.BerechnungAm : 1;
  // Without calculation and without any rate, the set has no bands but still keeps the fixed costs
  // and period.
  if (account.CalcZins == 0 && !HasAnyRate(account)) return set;
  for (const CInterestBand& band : InterestBands(account))
    set.bands_.push_back({band.kind, band.upper, band.lower, band.rate});
  // Bands at the bottom without a rate add nothing: the band above them
  // takes their balances.
  while (set.bands_.size() > 1 && set.bands_.back().rate == 0.0) set.bands_.pop_back();
  // The lowest band remaining is always opened downward.
  if (!set.bands_.empty()) set.bands_.back().lower = kNoLowerLimit;
  return set;
}

// Returns -1 when no band has the kind.
int CInterestBandSet::IndexOf(EInterestKind kind) const {
  for (int index = 0; index < static_cast<int>(bands_.size()); ++index)
    if (bands_[index].kind == kind) return index;
  return -1;
}

// The band being edited is left out, so its own kind stays on offer; -1 leaves out nothing.
// Example: with Guthabenzins and DispoZins present, a new band is offered Ueberziehungzins and
// Guthabenzins2, but not Ueberziehungzins2.
std::vector<EInterestKind> CInterestBandSet::OfferedKinds(int index) const {
  std::vector<EInterestKind> others;
  for (int i = 0; i < static_cast<int>(bands_.size()); ++i)
    if (i != index) others.push_back(bands_[i].kind);
  const auto used = [&](EInterestKind kind) { return std::find(others.begin(), others.end(), kind) != others.end(); };
  std::vector<EInterestKind> offered;
  for (EInterestKind kind : kKindOrder) {
    const EInterestKind neighbour = RequiredNeighbour(kind);
    if (!used(kind) && (neighbour == EInterestKind::None || used(neighbour))) offered.push_back(kind);
  }
  return offered;
}

EInterestKind CInterestBandSet::NewBandKind() const {
  // A full set offers no new band, whatever kinds are missing.
  if (bands_.size() >= kMaxInterestBands) return EInterestKind::None;
  const std::vector<EInterestKind> offered = OfferedKinds(-1);
  return offered.empty() ? EInterestKind::None : offered.front();
}

CEditedBand CInterestBandSet::NewBand(EInterestKind kind) const {
  // A neighbour's limit is used only when it is finite; otherwise the fallback is used. Example:
  // DispoZins with lower limit -1500 gives a new Ueberziehungzins an upper limit of -1500; without
  // a DispoZins band it gets -1000.
  const auto limitOf = [this](EInterestKind neighbour, bool lowerLimit, double instead) {
    const int index = IndexOf(neighbour);
    if (index < 0) return instead;
    const double limit = lowerLimit ? bands_[index].lower : bands_[index].upper;
    return limit <= kNoLowerLimit || limit >= kNoUpperLimit ? instead : limit;
  };
  CEditedBand band{kind, kNoUpperLimit, kNoLowerLimit, 0.0};
  switch (kind) {
    case EInterestKind::Guthabenzins:
      band.lower = 0.0;
      break;
    case EInterestKind::DispoZins:
      band.upper = 0.0;
      break;
    case EInterestKind::Ueberziehungzins:
      band.upper = limitOf(EInterestKind::DispoZins, true, -1000.0);
      break;
    case EInterestKind::Guthabenzins2:
      band.lower = limitOf(EInterestKind::Guthabenzins, false, 1000.0);
      break;
    case EInterestKind::Ueberziehungzins2:
      band.upper = limitOf(EInterestKind::Ueberziehungzins, true, -2000.0);
      break;
    case EInterestKind::None:
      break;
  }
  return band;
}

// An existing band is moved to start at the edge. A missing one is appended, open downward with
// rate 0.
void CInterestBandSet::FollowBelow(EInterestKind kind, double edge) {
  const int index = IndexOf(kind);
  if (index >= 0)
    bands_[index].upper = edge;
  else
    bands_.push_back({kind, edge, kNoLowerLimit, 0.0});
}

// Each kind pulls the limit of the band it borders to its own edge, so adjacent bands meet. Bands
// that do not exist are not created, except by the Guthabenzins and FollowBelow paths.
void CInterestBandSet::AdjustNeighbours(const CEditedBand& band) {
  const auto moveLower = [this](EInterestKind kind, double limit) {
    if (const int index = IndexOf(kind); index >= 0) bands_[index].lower = limit;
  };
  const auto moveUpper = [this](EInterestKind kind, double limit) {
    if (const int index = IndexOf(kind); index >= 0) bands_[index].upper = limit;
  };
  const bool finiteLower = band.lower > kNoLowerLimit;
  switch (band.kind) {
    case EInterestKind::Guthabenzins:
      // A credit band with a finite upper limit makes the second credit band start at that limit,
      // appending one with rate 0 if none exists.
      if (band.upper < kNoUpperLimit) {
        if (Has(EInterestKind::Guthabenzins2))
          moveLower(EInterestKind::Guthabenzins2, band.upper);
        else
          bands_.push_back({EInterestKind::Guthabenzins2, kNoUpperLimit, band.upper, 0.0});
      }
      break;
    case EInterestKind::DispoZins:
      moveLower(EInterestKind::Guthabenzins, band.upper);
      if (finiteLower) FollowBelow(EInterestKind::Ueberziehungzins, band.lower);
      break;
    case EInterestKind::Ueberziehungzins:
      moveLower(EInterestKind::DispoZins, band.upper);
      if (finiteLower) FollowBelow(EInterestKind::Ueberziehungzins2, band.lower);
      break;
    case EInterestKind::Guthabenzins2:
      moveUpper(EInterestKind::Guthabenzins, band.lower);
      break;
    case EInterestKind::Ueberziehungzins2:
      moveLower(EInterestKind::Ueberziehungzins, band.upper);
      break;
    case EInterestKind::None:
      break;
  }
}

// Highest upper limit first, then highest lower; this is the order WriteBack relies on for its
// limit fields.
void CInterestBandSet::Sort() {
  std::stable_sort(bands_.begin(), bands_.end(), [](const CEditedBand& a, const CEditedBand& b) {
    return a.upper != b.upper ? a.upper > b.upper : a.lower > b.lower;
  });
}

bool CInterestBandSet::TakeOver(int index, CEditedBand band) {
  // All changes go to a copy, so an early return leaves this set untouched.
  CInterestBandSet changed = *this;
  std::vector<EInterestKind> others;
  for (int i = 0; i < static_cast<int>(bands_.size()); ++i)
    if (i != index) others.push_back(bands_[i].kind);
  // KindOfBand may assign a kind from the limits and the other kinds in use; when it returns None
  // the edited kind is kept.
  if (const EInterestKind kind = KindOfBand(band.lower, band.upper, others); kind != EInterestKind::None)
    band.kind = kind;
  // An index outside the list appends the band as a new one.
  if (index >= 0 && index < static_cast<int>(bands_.size()))
    changed.bands_[index] = band;
  else
    changed.bands_.push_back(band);
  changed.AdjustNeighbours(band);
  // The count is checked after the neighbours are adjusted, because that step can add bands.
  if (changed.bands_.size() > kMaxInterestBands) {
    WarningText(kTooManyBandsText);
    return false;
  }
  changed.Sort();
  bands_ = std::move(changed.bands_);
  return true;
}

void CInterestBandSet::Remove(int index) {
  // An out-of-range index is ignored; the neighbouring limits are not moved.
  if (index >= 0 && index < static_cast<int>(bands_.size())) bands_.erase(bands_.begin() + index);
}

void CInterestBandSet::WriteBack(CBestandsdatenRow& account) const {
  double* limits[] = {&account.Zins_Grenze_0, &account.Zins_Grenze_1, &account.Zins_Grenze_2};
  double* rates[] = {&account.Zins_Proz_0, &account.Zins_Proz_1, &account.Zins_Proz_2, &account.Zins_Proz_3};
  // Each band except the last writes its lower limit into the next limit field; the last band and
  // empty slots get kNoLowerLimit, or 0 when there are no bands. Example: two bands give
  // Zins_Grenze_0 = bands[0].lower, the other two limit fields kNoLowerLimit, and rates 2 and 3
  // set to 0.
  const int count = static_cast<int>(bands_.size());
  for (int i = 0; i < 3; ++i) {
    const bool last = i == count - 1;
    *limits[i] = i < count && !last ? bands_[i].lower : (count == 0 ? 0.0 : kNoLowerLimit);
    *rates[i] = i < count ? bands_[i].rate : 0.0;
  }
  *rates[3] = count == kMaxInterestBands ? bands_[3].rate : 0.0;
  // Calculation is switched on exactly when at least one band exists.
  account.CalcZins = count > 0 ? 1 : 0;
  account.BetragFixKosten = fixedCosts;
  account.BerechnungAm = period;
}

std::string UpperLimitText(double upper) {
  // Produces text with a decimal point for display, while the Field variants produce the German
  // number format for edit fields.
  return upper >= kNoUpperLimit ? std::string(kNoUpperText) : StrFormat("%0.2f", upper);
}

std::string LowerLimitText(double lower) {
  return lower <= kNoLowerLimit ? std::string(kNoLowerText) : StrFormat("%0.2f", lower);
}

std::string UpperLimitField(double upper) {
  return upper >= kNoUpperLimit ? std::string(kNoUpperText) : FormatGermanNumber(upper, 2);
}

std::string LowerLimitField(double lower) {
  return lower <= kNoLowerLimit ? std::string(kNoLowerText) : FormatGermanNumber(lower, 2);
}

// Either marker is accepted in either field; any other text is read as a German number.
double ParseLimitField(std::string_view text) {
  if (text == kNoUpperText) return kNoUpperLimit;
  if (text == kNoLowerText) return kNoLowerLimit;
  return ParseGermanNumber(text);
}
