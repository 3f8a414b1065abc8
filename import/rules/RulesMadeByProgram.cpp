#include "import/rules/RulesMadeByProgram.h"

#include "import/reading/StatementRead.h"
#include "import/rules/ImportRegel.h"
#include "storage/Format.h"

namespace {

// The longest identifying text a rule keeps.
constexpr std::size_t kMaxKennstringCharacters = 99;

// The account-information rule of a format takes every account line.
constexpr std::string_view kKontoInfoKennstring = " ";

void UseContainedText(CImportRegelData& rule, std::string_view text) {
  rule.Kennstring = TruncateUtf8(text, kMaxKennstringCharacters);
  rule.UseKennstring = 1;
  rule.KennstringPflicht = 1;
  rule.KennstringEnthalten = 1;
}

// A rule that serves records of this format only.
CImportRegelData& NewRuleForFormat(CImportRegel& rules, int regelTyp, int formatId) {
  CImportRegelData& rule = rules.New();
  rule.RegelTypId = regelTyp;
  rule.UseImportFormat = 1;
  rule.ImportFormatId = formatId;
  rule.ImportFormatPflicht = 1;
  return rule;
}

// The format's own active rule of the type; a new one when no rule at all
// serves the format; null when a rule for all formats serves it, which
// stays the user's.
CImportRegelData* OwnRule(CImportRegel& rules, int regelTyp, int formatId, CPreparedRules& prepared,
                          bool& made) {
  made = false;
  if (CImportRegelData* own = rules.FindFirstActiveBound(regelTyp, formatId)) return own;
  if (rules.FindFirstActive(regelTyp, formatId)) return nullptr;
  made = true;
  ++prepared.created;
  return &NewRuleForFormat(rules, regelTyp, formatId);
}

void PrepareKontoInfo(CImportRegel& rules, int formatId, int mainAccountId, CPreparedRules& prepared) {
  bool made = false;
  CImportRegelData* rule = OwnRule(rules, kRegelKontoInfo, formatId, prepared, made);
  if (!rule) return;
  if (made) {
    rule->KontoInfoDatei = 1;
    rule->KontoInfoKontoId = mainAccountId;
  }
  UseContainedText(*rule, kKontoInfoKennstring);
  prepared.kontoInfo = rule;
}

// Without a balance line found, the rule's text and computation stay as the
// user left them.
// A balance rule made here states the balance of the account the
// statement is imported into: the one its account-information rule names,
// else the main account.
void PrepareKontostand(CImportRegel& rules, int formatId, std::string_view balanceText, int balanceKind,
                       int mainAccountId, CPreparedRules& prepared) {
  bool made = false;
  CImportRegelData* rule = OwnRule(rules, kRegelKontostand, formatId, prepared, made);
  if (!rule) return;
  prepared.kontostand = rule;
  if (made) {
    const CImportRegelData* account = rules.FindFirstActive(kRegelKontoInfo, formatId);
    rule->KontoStandKontoId =
        account != nullptr && account->KontoInfoKontoId > 0 ? account->KontoInfoKontoId : mainAccountId;
  }
  if (balanceText.empty()) return;
  UseContainedText(*rule, balanceText);
  rule->KontoStandRechnung = 1;
  rule->m_iKontoStandAltNeu = balanceKind == kBalanceOld ? 1 : 0;
}

}  // namespace

CPreparedRules PrepareRulesForFormat(CImportRegel& rules, int formatId, std::string_view balanceText,
                                     int balanceKind, int mainAccountId) {
  CPreparedRules prepared;
  if (formatId <= 0) return prepared;
  PrepareKontostand(rules, formatId, balanceText, balanceKind, mainAccountId, prepared);
  PrepareKontoInfo(rules, formatId, mainAccountId, prepared);
  return prepared;
}

namespace {

// The format's own rule of the type, active or switched off by the user
// (who then wants none); null when there is none.
CImportRegelData* FirstOwnRule(CImportRegel& rules, int regelTyp, int formatId) {
  for (CImportRegelData& rule : rules)
    if (!rule.IsDeleted() && rule.RegelTypId == regelTyp && rule.BoundToFormat(formatId)) return &rule;
  return nullptr;
}

void NewStatementBalanceRule(CImportRegel& rules, int formatId, std::string_view text, int oldBalance,
                             int accountId) {
  CImportRegelData& rule = NewRuleForFormat(rules, kRegelKontostand, formatId);
  UseContainedText(rule, text);
  rule.KontoStandKontoId = accountId;
  rule.KontoStandRechnung = 0;
  rule.m_iKontoStandAltNeu = oldBalance;
}

}  // namespace

CPreparedRules PrepareRulesForStatementFormat(CImportRegel& rules, int formatId, int mainAccountId) {
  CPreparedRules prepared;
  if (formatId <= 0) return prepared;
  if (FirstOwnRule(rules, kRegelKontoInfo, formatId) == nullptr) {
    CImportRegelData& rule = NewRuleForFormat(rules, kRegelKontoInfo, formatId);
    rule.KontoInfoKontoId = mainAccountId;
    ++prepared.created;
  }
  if (FirstOwnRule(rules, kRegelKontostand, formatId) == nullptr) {
    const CImportRegelData* account = FirstOwnRule(rules, kRegelKontoInfo, formatId);
    const int accountId = account->KontoInfoKontoId > 0 ? account->KontoInfoKontoId : mainAccountId;
    NewStatementBalanceRule(rules, formatId, kStatementOpeningBalance, 1, accountId);
    NewStatementBalanceRule(rules, formatId, kStatementClosingBalance, 0, accountId);
    prepared.created += 2;
  }
  prepared.kontoInfo = rules.FindFirstActiveBound(kRegelKontoInfo, formatId);
  prepared.kontostand = rules.FindFirstActiveBound(kRegelKontostand, formatId);
  return prepared;
}

std::unique_ptr<CImportRegelData> NewScreenRule() {
  auto rule = std::make_unique<CImportRegelData>();
  rule->RegelTypId = kRegelVertrag;
  rule->UseKennstring = 1;
  rule->KennstringPflicht = 1;
  return rule;
}
