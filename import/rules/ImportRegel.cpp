/*
 * Looks up rules in the list and gives the booking category and accounts a rule stands for. Every
 * search returns the first rule in list order that passes, so list order decides between several
 * matching rules. For a contract rule, category and accounts come from the contract found in the
 * loaded months, not from the rule's own fields.
 */
#include "import/rules/ImportRegel.h"

#include <string>

#include "accounting/Vertrag.h"
#include "import/rules/RuleMatching.h"

CImportRegelData* CImportRegel::FindFirstActive(int regelTyp, int formatId) {
  for (CImportRegelData& rule : *this)
    if (rule.IsActive() && rule.RegelTypId == regelTyp && rule.ServesFormat(formatId)) return &rule;
  return nullptr;
}

// Unlike FindFirstActive, this passes over rules that are unrestricted or that name all formats.
CImportRegelData* CImportRegel::FindFirstActiveBound(int regelTyp, int formatId) {
  for (CImportRegelData& rule : *this)
    if (rule.IsActive() && rule.RegelTypId == regelTyp && rule.BoundToFormat(formatId)) return &rule;
  return nullptr;
}

CImportRegelData* CImportRegel::FindListRow(int row) {
  // Rules not shown keep listRow -1, so a negative row would otherwise find one of them.
  if (row < 0) return nullptr;
  for (CImportRegelData& rule : *this)
    if (!rule.IsDeleted() && rule.listRow == row) return &rule;
  return nullptr;
}

CImportRegelData* CImportRegel::FindKontoInfoRule(std::string_view accountText, int formatId) {
  // Converted once, outside the loop, into the form RuleTextHolds takes for every rule.
  const std::string upperText = RuleUpperText(accountText);
  for (CImportRegelData& rule : *this) {
    if (!rule.IsActive() || rule.RegelTypId != kRegelKontoInfo) continue;
    // The format's own account rule must not name the account of another
    // bank's file.
    if (!rule.ServesFormat(formatId)) continue;
    if (!RuleTextIsMandatory(rule) || RuleTextHolds(rule, upperText)) return &rule;
  }
  return nullptr;
}

int CategoryOfRule(const CImportRegelData& rule, CVertragList& contracts) {
  if (rule.RegelTypId != kRegelVertrag) return rule.KategorieId;
  const CVertrag* contract = contracts.FindContract(rule.VertragId, kAllLoadedMonths);
  // A contract not found gives 0, the same as no category.
  return contract != nullptr ? contract->KategorieId : 0;
}

CRuleAccounts AccountsOfContract(const CVertrag& contract) {
  const bool income = contract.Typ == kContractIncome;
  // An income contract with KontoId 3 and TarKontoId 7 gives von 7, nach 3; any other Typ gives
  // von 3, nach 7.
  return {income ? contract.TarKontoId : contract.KontoId, income ? contract.KontoId : contract.TarKontoId};
}

CRuleAccounts AccountsOfRule(const CImportRegelData& rule, CVertragList& contracts) {
  if (rule.RegelTypId != kRegelVertrag) return {rule.VonKontoId, rule.NachKontoId};
  const CVertrag* contract = contracts.FindContract(rule.VertragId, kAllLoadedMonths);
  return contract != nullptr ? AccountsOfContract(*contract) : CRuleAccounts{};
}
