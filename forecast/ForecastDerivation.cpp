// Deriving the forecast items from the data basis: the account items, the
// items of the entries and their month statistics.

#include <array>
#include <cstdint>
#include <unordered_map>

#include "accounting/Bestandsdaten.h"
#include "accounting/Kategorie.h"
#include "accounting/Vertrag.h"
#include "accounting/Vorgang.h"
#include "forecast/Ausblick.h"
#include "storage/StrFormat.h"

// Where an entry belongs in the tree: the item's kind, account, source id
// (PostenId), direction and, for a side of a transfer, the other account.
struct CForecastPlace {
  int kind = 0;
  int account = 0;
  int posten = 0;
  int direction = 0;
  int partner = 0;
  const CVertrag* contract = nullptr;

  std::optional<CForecastKey> Key() const { return ItemKey(kind, account, posten, direction); }
};

namespace {

// The places of one entry: two for a transfer (outgoing first), else one.
struct CEntryPlaces {
  std::array<CForecastPlace, 2> places;
  int count = 0;

  // The place the entry's amount is counted on: the incoming side of a
  // transfer, the only place else; null without any.
  const CForecastPlace* Counted() const { return count == 0 ? nullptr : &places[count - 1]; }
};

// The live contract records of the data basis by contract and month.
class CBasisContracts {
 public:
  CBasisContracts(const CVertragList& contracts, int firstMonth, int lastMonth) {
    for (const CVertrag& contract : contracts)
      if (!contract.IsDeleted() && contract.MonatId >= firstMonth && contract.MonatId <= lastMonth)
        records_.emplace(Key(contract.PostenId, contract.MonatId), &contract);
  }
  // The record of the entry's contract in the entry's month; null when the
  // entry names no contract or the record is missing.
  const CVertrag* Of(const CVorgang& entry) const {
    if (!entry.RefersToContract()) return nullptr;
    const auto found = records_.find(Key(entry.RefVertragPostenId, entry.MonatId));
    return found == records_.end() ? nullptr : found->second;
  }

 private:
  static std::uint64_t Key(int postenId, int monthId) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(postenId)) << 32 | static_cast<std::uint32_t>(monthId);
  }
  std::unordered_map<std::uint64_t, const CVertrag*> records_;
};

// Entries that make and feed items: live and counted once (a payment made
// in another month counts in the payment month), of a booking account, no
// consumption and no special entry (the user keeps those as special items).
bool Derives(const CVorgang& entry) {
  return entry.CountsForAccounts() && entry.PostenId != 0 && entry.Typ != kEntryConsumption &&
         (entry.BetrKontoId != 0 || entry.SrcKontoId != 0) && entry.Sonder != 1;
}

CEntryPlaces TransferPlaces(int kind, int source, int target, int outgoingPosten, int incomingPosten,
                            const CVertrag* contract) {
  if (source == 0 || target == 0) return {};
  return {{CForecastPlace{kind, source, outgoingPosten, kOutgoing, target, contract},
           CForecastPlace{kind, target, incomingPosten, kIncoming, source, contract}},
          2};
}

CEntryPlaces ContractPlaces(const CVertrag& contract) {
  switch (contract.Typ) {
    case kContractIncome:
    case kContractExpense: {
      const int direction = contract.Typ == kContractIncome ? kIncoming : kOutgoing;
      return {{CForecastPlace{kItemContract, contract.KontoId, contract.PostenId, direction, 0, &contract}}, 1};
    }
    case kContractTransfer:
      return TransferPlaces(kItemContract, contract.KontoId, contract.TarKontoId, contract.PostenId,
                            contract.PostenId, &contract);
    default: return {};
  }
}

// An entry whose contract record is missing counts as one without contract.
CEntryPlaces PlacesOf(const CVorgang& entry, const CBasisContracts& contracts) {
  if (const CVertrag* contract = contracts.Of(entry)) return ContractPlaces(*contract);
  if (entry.IsCorrection()) return {{CForecastPlace{kItemUncaptured, entry.BetrKontoId, CAusblick::kUnsavedPostenId, kIncoming}}, 1};
  switch (entry.Typ) {
    case kEntryIncome:
    case kEntryExpense: {
      const int direction = entry.Typ == kEntryIncome ? kIncoming : kOutgoing;
      return {{CForecastPlace{kItemCategory, entry.BetrKontoId, entry.KategorieId, direction}}, 1};
    }
    case kEntryTransfer:
      return TransferPlaces(kItemTransfer, entry.SrcKontoId, entry.TarKontoId, entry.TarKontoId, entry.SrcKontoId,
                            nullptr);
    default: return {};
  }
}

// Calls visit(monthId, entry, places) for every entry of the data basis that
// derives, month by month.
template <class Visit>
void ForEachBasisEntry(const CForecastMonths& months, CForecastSources& sources, Visit visit) {
  const CBasisContracts contracts(sources.contracts, months.firstData, months.lastData);
  for (int monthId = months.firstData; monthId <= months.lastData; ++monthId)
    for (const CVorgang* entry : sources.entries.EntriesOfMonth(monthId))
      if (Derives(*entry)) visit(monthId, *entry, PlacesOf(*entry, contracts));
}

std::string NameOf(const CForecastPlace& place, const CForecastSources& sources) {
  switch (place.kind) {
    case kItemCategory: return sources.categories.Description(place.posten);
    case kItemContract: return place.contract->Bezeichnung;
    case kItemTransfer:
      return StrFormat(place.direction == kIncoming ? "Eingang von %s" : "Abgang nach %s",
                       sources.accounts.AccountName(place.partner));
    default: return kUncapturedItemName;
  }
}

// The kinds whose amounts come from the data basis.
bool IsDerivedKind(int kind) {
  return kind == kItemCategory || kind == kItemContract || kind == kItemTransfer || kind == kItemUncaptured;
}

}  // namespace

// Runs before every projection, so the list is sorted only when an account
// came in.
void CAusblickList::BuildAccountItems(const CBestandsdatenList& accounts) {
  bool added = false;
  for (const CBestandsdaten& row : accounts) {
    if (row.IsDeleted() || row.MonatId < months_.firstData || row.MonatId > months_.lastData || !row.KontoAktiv ||
        row.PostenId == 0 || row.Typ == kAccountStock)
      continue;
    const std::optional<CForecastKey> key = ItemKey(kItemAccount, row.PostenId, 0, 0);
    if (!key) continue;
    CAusblick* item = Find(*key);
    if (!item) {
      item = &Append(*key, kItemAccount, row.PostenId, row.PostenId, 0);
      item->SetName(row.Bezeichnung);
      Append(GroupKey(row.PostenId, kIncoming), kItemIncomingGroup, row.PostenId, CAusblick::kUnsavedPostenId,
             kIncoming)
          .SetName(kIncomingGroupName);
      Append(GroupKey(row.PostenId, kOutgoing), kItemOutgoingGroup, row.PostenId, CAusblick::kUnsavedPostenId,
             kOutgoing)
          .SetName(kOutgoingGroupName);
      added = true;
    }
    item->account = row;
  }
  if (added) SortItems();
}

CAusblick* CAusblickList::GetOrCreate(const CForecastPlace& place, CForecastSources& sources) {
  const std::optional<CForecastKey> key = place.Key();
  if (!key) return nullptr;
  if (CAusblick* item = Find(*key)) return item;
  CAusblick& item = Append(*key, place.kind, place.account, place.posten, place.direction);
  item.TarKontoId = place.partner;
  item.Verteilt = place.kind == kItemContract ? 0 : 1;
  item.SetName(NameOf(place, sources));
  if (place.contract) item.Betrag = place.contract->Betrag;
  return &item;
}

// The contract's figures are the start of the item's statistics; its amount
// stays as the user left it (a new item starts with the contract's).
void CAusblickList::TakeContract(CAusblick& item, const CVertragRow& contract) {
  item.contract = contract;
  item.Datum = contract.ErsteFaelligkeit;
  item.MinBetrag = contract.Betrag;
  item.MaxBetrag = contract.Betrag;
  item.statistics.countOfMax = 1;  // the maximum is one payment again
}

void CAusblickList::DeriveItems(CForecastSources& sources) {
  ForEachBasisEntry(months_, sources, [&](int, const CVorgang&, const CEntryPlaces& places) {
    for (int i = 0; i < places.count; ++i) {
      CAusblick* item = GetOrCreate(places.places[i], sources);
      if (item && places.places[i].contract) TakeContract(*item, *places.places[i].contract);
    }
  });
  SortItems();
}

void CAusblickList::ComputeStatistics(CForecastSources& sources, bool resetAmounts) {
  ForEachBasisEntry(months_, sources, [&](int monthId, const CVorgang& entry, const CEntryPlaces& places) {
    const CForecastPlace* place = places.Counted();
    if (CAusblick* item = place ? GetOrCreate(*place, sources) : nullptr) item->Count(monthId, entry.Betrag);
  });
  for (CAusblick& item : items_) {
    if (item.IsDeleted()) continue;
    item.CloseMonth();
    if (resetAmounts && IsDerivedKind(item.AusblickTyp)) item.Betrag = item.MaxBetrag;
  }
  for (CAusblick& item : items_) {
    const bool incomingSide = item.IsIncoming() && item.IsTransferSide() &&
                              (item.AusblickTyp == kItemContract || item.AusblickTyp == kItemTransfer);
    CAusblick* twin = incomingSide && !item.IsDeleted() ? TwinOf(item) : nullptr;
    if (!twin) continue;
    twin->MaxBetrag = item.MaxBetrag;
    twin->MinBetrag = item.MinBetrag;
    twin->statistics.total = item.statistics.total;
    twin->statistics.countOfMax = item.statistics.countOfMax;
    twin->Betrag = item.Betrag;
  }
  SortItems();
}
