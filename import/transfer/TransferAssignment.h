#pragma once
// What the transfer screen (dialog 140 "Import-Übernahme") does with one
// import record, without widgets: the rules that match it, what the record
// would become with the chosen rule (kind, due dates, transfer text,
// category, accounts, confirmation), the status text of the check, and the
// assignment with its UserImport row, taken back or marked as not to be
// imported. The screen copies the values into its widgets and the user's
// input back into Input(). Messages go through the message sink.
// User-interface thread only.

#include <string>
#include <vector>

#include "import/rules/RuleChecks.h"
#include "storage/Date.h"

class CBookData;
class CImportPacket;
class CImportRecord;
class CImportRegelData;

inline constexpr const char* kTextNoRuleUsed = "keine Regel verwenden";
inline constexpr const char* kTextDueDateLabel = "Fälligkeit vom";
inline constexpr const char* kTextDateLabel = "Datum";

// What the user can change on the screen.
struct CTransferInput {
  std::string transferText;
  int categoryId = 0;
  int vonKontoId = 0;   // "von Konto"
  int nachKontoId = 0;  // "nach Konto"
  int confirmed = 0;    // the picture buttons "bestätigt" / "nicht bestätigt"
  int dateIndex = -1;   // the entry chosen in the date list
  // Of a damaged record only (NeedsCorrection): the amount and date the
  // user enters, preset with what could be read.
  std::string amountText;
  std::string dateText;
};

class CTransferAssignment {
 public:
  // REQUIRES: record, packet and book outlive this object.
  CTransferAssignment(CImportRecord& record, CImportPacket& packet, CBookData& book);

  CImportRecord& Record() { return record_; }
  bool IsOpen() const;

  // The rule list: "keine Regel verwenden" and the matching rules as
  // "%d:%s" for an open record; "%d:" or "keine" alone (disabled) for an
  // assigned one.
  const std::vector<std::string>& RuleEntries() const { return ruleEntries_; }
  bool RuleListEnabled() const { return IsOpen(); }
  int RuleIndex() const { return ruleIndex_; }
  // Chooses another entry and shows the record with it (input from the
  // rule; the user's input is replaced).
  void ChooseRule(int index);
  // The rule of the chosen entry; null for none.
  CImportRegelData* Rule() const;
  // "RegelNr": the rule's number, 0 without.
  int RuleNumber() const;

  // The kind the record gets: the rule's type; without a rule a contract
  // payment becomes a single entry.
  int Kind() const { return kind_; }
  // "Fälligkeit vom" with the contract's due dates for a contract payment,
  // else "Datum" with the record's date.
  const std::string& DateLabel() const { return dateLabel_; }
  const std::vector<std::string>& DateEntries() const { return dateEntries_; }
  // The due date the chosen entry stands for (the record's date for
  // interest and fees); the zero date when none.
  CDate DueDate() const;

  CTransferInput& Input() { return input_; }

  // Whether the record's line could not be read whole: it is assigned only
  // with the amount and date the user enters (Input().amountText, dateText).
  bool NeedsCorrection() const;

  // The "Übernahme-Status" text with "\r\n" line breaks.
  std::string StatusText() const;

  // "Prüfung und\n Zuweisung" on an open record: STRING 152, 153 or 154 and
  // 0 when the input is not complete; else the record is assigned with its
  // UserImport row and 1 returned.
  int CheckAndAssign();
  // "Zuweisung\nzurücksetzen": STRING 140 (imported) or 141 (assigned),
  // Yes/No; with Yes the record is reset and shown again. Returns 1 when it
  // was reset.
  int ResetAssignment();
  // "nicht \nimportieren".
  void NotToImport();
  // "OK": checks as CheckAndAssign does (0 keeps the screen open, the
  // message says why); an open record is then assigned, an assigned one
  // gets its UserImport row written again. Returns 1 when the screen may
  // close.
  int Confirm();
  // After the rules changed (rule screen, rule list): the rule list is
  // filled again, keeping the chosen rule where it still matches.
  void RefillRules();

 private:
  void FillRuleEntries();
  void ShowRecord(bool fromRule);
  void FillDates();
  int CheckInput();
  int TakeCorrection();
  void PresetCorrection();
  CRuleCheckResult CheckChosen(const CImportRegelData& rule) const;
  void WriteRow();
  int OwnAccountForTransfer() const;

  CImportRecord& record_;
  CImportPacket& packet_;
  CBookData& book_;
  std::vector<std::string> ruleEntries_;
  std::vector<int> ruleIds_;
  int ruleIndex_ = 0;
  int kind_ = 0;
  int contractId_ = 0;
  std::string dateLabel_;
  std::vector<std::string> dateEntries_;
  CTransferInput input_;
};
