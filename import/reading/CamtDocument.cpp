/*
 * Reads a CAMT bank statement or account report (camt.052 or camt.053 in ISO 20022 XML) with expat
 * and turns it into import records. CCamtDocument passes the bytes to its CHandler. The handler
 * tracks the path of local element names, fills the current statement, balance, entry and
 * transaction in member state, and turns each finished Ntry or Bal into records numbered one after
 * another. Each problem is kept as a message text. The first reason given to Stop ends reading,
 * and records already emitted stay. Feed or FeedAll comes first; TakeRecords, Problems,
 * MessageName and NextNumber then give the outcome.
 */
#include "import/reading/CamtDocument.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "import/ImportTexts.h"
#include "import/reading/StatementRead.h"
#include "import/reading/BankText.h"
#include "model/MonthMath.h"
#include "storage/StrFormat.h"

namespace {

// The prefix every CAMT namespace shares. The message name follows it, as in
// "urn:iso:std:iso:20022:tech:xsd:camt.053.001.08".
constexpr std::string_view kCamtNamespace = "urn:iso:std:iso:20022:tech:xsd:";
// Expat gives namespaced names as URI, this character, then the local name
// ("…camt.053.001.08|Ntry"). Start and Root split at its last occurrence.
constexpr char kNamespaceSeparator = '|';
// No element a bank writes is longer; a longer text is cut, so a crafted
// document cannot make one text fill memory.
constexpr std::size_t kLongestText = 4096;
// Only this many leading bytes are searched by LooksLikeCamtXml, so a large file is never scanned
// whole.
constexpr std::size_t kSniffLength = 4096;
// The only currency accepted. An amount in any other currency makes its record damaged rather than
// converted.
constexpr std::string_view kEuro = "EUR";

// Every %s of the messages below that names a file takes the place name the handler was made with.
constexpr std::string_view kTextDoctype =
    "Die Datei %s enthält eine Dokumenttypdeklaration (DOCTYPE); sie wird aus Sicherheitsgründen nicht gelesen.";
constexpr std::string_view kTextNotCamt = "Die Datei %s ist kein CAMT-Dokument (ISO 20022).";
constexpr std::string_view kTextUnsupported = "Die Datei %s ist im nicht unterstützten Format %s.";
constexpr std::string_view kTextNotification =
    "Die Datei %s ist eine Buchungsbenachrichtigung (camt.054); sie wird nicht eingelesen, denn der Kontoauszug "
    "(camt.053) enthält dieselben Buchungen mit den Salden.";
constexpr std::string_view kTextDamagedXml =
    "Die Datei %s ist ab Zeile %d, Spalte %d beschädigt; die Einträge davor wurden eingelesen.";
// Place name, the record's number (its lineNumber) and the reason, as Damage writes each problem
// of a record.
constexpr std::string_view kTextEntryProblem = "%s, Eintrag %d: %s";
constexpr std::string_view kTextForeignCurrency = "Der Betrag ist in %s angegeben, nicht in Euro.";
constexpr std::string_view kTextNoBookingDate = "Der Eintrag hat kein Buchungsdatum.";
constexpr std::string_view kTextBadDirection = "Das Soll-/Haben-Kennzeichen \"%s\" ist ungültig.";
constexpr std::string_view kTextEntryCutOff = "Der Eintrag ist durch die Beschädigung der Datei unvollständig.";
// Put before the posting text of an entry whose RvslInd is true, or stands alone when there is no
// posting text.
constexpr std::string_view kTextReversal = "Storno";

// The versions of camt.052 and camt.053 read: 001.02 and every later one
// that keeps the elements read here.
constexpr int kFirstVersion = 2;
constexpr int kLastVersion = 13;
// Dates with years outside 1900 to 2099 are read as no date by IsoDate.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2099;

// The text of an Amt element with its Ccy attribute. present tells an element that never came from
// one that came empty: an absent amount rules out splitting a batch and lets AmtDtls supply the
// amount.
struct CAmountText {
  std::string text;
  std::string currency;
  bool present = false;
};

// Either iban or otherAccount is used as a party's account; the IBAN wins when both are set.
struct CParty {
  std::string name;
  std::string iban;
  std::string otherAccount;
};

// What the bank says of one transaction of an entry (TxDtls).
struct CTransaction {
  CAmountText amount;
  std::string direction;
  std::string servicerRef;
  std::string endToEndId;
  std::string mandateId;
  std::string creditorId;
  CParty debtor;
  CParty creditor;
  std::vector<std::string> unstructured;
  std::string structuredRef;
  std::string proprietaryCode;
  std::string additionalInfo;
};

// What is gathered of one Ntry until its end tag. status holds the text of Sts or of its nested
// Cd, and transactions gets one element per TxDtls.
struct CEntry {
  CAmountText amount;
  std::string direction;
  bool reversal = false;
  std::string status;
  std::string bookingDate;
  std::string valueDate;
  std::string servicerRef;
  std::string domainCode;
  std::string familyCode;
  std::string subFamilyCode;
  std::string proprietaryCode;
  std::string additionalInfo;
  std::vector<CTransaction> transactions;
};

// One Bal. Only the type codes OPBD, PRCD and CLBD lead to a record, see EmitBalance.
struct CBalance {
  std::string type;
  CAmountText amount;
  std::string direction;
  std::string date;
};

// The account of the current Stmt or Rpt, reset when one starts. Records take its IBAN, else its
// other id, as account text. Its currency stands in for an Amt without Ccy.
struct CStatement {
  std::string iban;
  std::string otherAccount;
  std::string currency;
  std::string fromDate;
};

std::string_view Trimmed(std::string_view text) { return TrimBlanks(text); }

// "2026-03-05" or "2026-03-05T10:15:00+01:00"; nothing when impossible.
std::optional<CDate> IsoDate(std::string_view text) {
  // "2026-03-05" and "2026-03-05T10:15:00+01:00" give 5 March 2026. "2026-3-5" is too short, and
  // "2026-03-05 10:00" fails because position 10 is not 'T'.
  text = Trimmed(text);
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {};
  const std::string_view pieces[3] = {text.substr(0, 4), text.substr(5, 2), text.substr(8, 2)};
  for (int i = 0; i < 3; ++i) {
    // Each piece must be digits only from start to end, so "2026-0a-05" gives nothing.
    const auto [end, error] = std::from_chars(pieces[i].data(), pieces[i].data() + pieces[i].size(), parts[i]);
    if (error != std::errc() || end != pieces[i].data() + pieces[i].size()) return std::nullopt;
  }
  if (text.size() > 10 && text[10] != 'T') return std::nullopt;
  // The years a bank file can speak of, as for the dates of a CSV file.
  if (parts[0] < kFirstYear || parts[0] > kLastYear || !CDate::IsValidYmd(parts[0], parts[1], parts[2]))
    return std::nullopt;
  return CDate::FromYmd(parts[0], parts[1], parts[2]);
}

// An ISO 20022 amount: digits with at most one decimal point, no sign.
// False when the text is none.
bool XmlAmount(std::string_view text, double& value) {
  // "12.50" gives 12.5. "-12.50", "1,5", ".5", "5." and "1.2.3" are rejected, because in CAMT the
  // sign is carried by CdtDbtInd, never by the amount.
  text = Trimmed(text);
  // Longer texts are refused before from_chars reads them.
  if (text.empty() || text.size() > 24) return false;
  int points = 0;
  for (const char c : text) {
    if (c == '.') ++points;
    else if (c < '0' || c > '9') return false;
  }
  if (points > 1 || text.front() == '.' || text.back() == '.') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  // Rounded to whole cents, so a value with more decimals stores the nearest cent.
  value = std::round(value * 100.0) / 100.0;
  return true;
}

// Trims each line, skips empty ones and joins the rest with one blank: {" a ", "", "b"} gives "a
// b".
std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += trimmed;
  }
  return joined;
}

// Adds part after a slash only when both are non-empty: ("A", "") gives "A", ("", "B") gives "B",
// ("A", "B") gives "A/B".
std::string WithSlash(std::string text, std::string_view part) {
  if (part.empty()) return text;
  if (!text.empty()) text += '/';
  text += part;
  return text;
}

}  // namespace

// Gives "camt.053.001.08" for the namespace "…xsd:camt.053.001.08". Any URI with another prefix,
// or a message not starting "camt.05", gives the empty string.
std::string CamtMessageName(std::string_view namespaceUri) {
  if (!namespaceUri.starts_with(kCamtNamespace)) return {};
  const std::string_view name = namespaceUri.substr(kCamtNamespace.size());
  if (!name.starts_with("camt.05")) return {};
  return std::string(name);
}

// A quick test on the first 4096 bytes: after an optional UTF-8 byte order mark and whitespace the
// first character must be '<', and the CAMT namespace with "camt.05" and the word "Document" must
// occur somewhere in that head.
bool LooksLikeCamtXml(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, std::min(bytes.size(), kSniffLength));
  std::size_t start = head.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (start < head.size() && (head[start] == ' ' || head[start] == '\t' || head[start] == '\r' ||
                                 head[start] == '\n'))
    ++start;
  if (start >= head.size() || head[start] != '<') return false;
  const std::size_t uri = head.find(std::string(kCamtNamespace) + "camt.05");
  return uri != std::string_view::npos && head.find("Document") != std::string_view::npos;
}

class CCamtDocument::CHandler {
 public:
  // Numbering of records starts at firstNumber; fileNumber is copied into each record.
  CHandler(std::string placeName, int fileNumber, int firstNumber)
      : placeName_(std::move(placeName)), fileNumber_(fileNumber), nextNumber_(firstNumber) {
    // The namespace-aware parser gives Start the "uri|local" names that Root checks.
    parser_ = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &CHandler::OnStart, &CHandler::OnEnd);
    XML_SetCharacterDataHandler(parser_, &CHandler::OnText);
    // Both the DOCTYPE handler and the entity declaration handler stop reading with kTextDoctype,
    // so no declared entity is ever used.
    XML_SetStartDoctypeDeclHandler(parser_, &CHandler::OnDoctype);
    XML_SetEntityDeclHandler(parser_, &CHandler::OnEntityDecl);
  }
  ~CHandler() { XML_ParserFree(parser_); }
  CHandler(const CHandler&) = delete;
  CHandler& operator=(const CHandler&) = delete;

  // Returns whether reading may go on. On a parse error the damaged message gives expat's line and
  // column (+1, as expat counts columns from 0); when Stop already ended reading, only its own
  // message stands.
  bool Feed(std::string_view piece, bool last) {
    if (stopped_) return false;
    if (XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()), last ? 1 : 0) != XML_STATUS_ERROR) {
      // A document that parsed to its end without a CAMT root gets kTextNotCamt.
      if (last && messageName_.empty() && !stopped_) Stop(StrFormat(kTextNotCamt, placeName_));
      return !stopped_;
    }
    if (!stopped_)
      Abandon(StrFormat(kTextDamagedXml, placeName_, static_cast<int>(XML_GetCurrentLineNumber(parser_)),
                        static_cast<int>(XML_GetCurrentColumnNumber(parser_)) + 1));
    return false;
  }

  // Ends reading from outside the parser. An entry left half read becomes a damaged record first,
  // so what the file held up to the break still appears.
  void Abandon(const std::string& why) {
    if (inEntry_) EmitCutEntry();
    inEntry_ = false;
    Stop(why);
  }

  // Read directly by CCamtDocument's accessors.
  std::string messageName_;
  CTmpFileImport::COwned records_;
  std::vector<std::string> problems_;
  int NextNumber() const { return nextNumber_; }

 private:
  // --- expat callbacks ---
  static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
    static_cast<CHandler*>(self)->Start(name, attributes);
  }
  static void XMLCALL OnEnd(void* self, const XML_Char*) { static_cast<CHandler*>(self)->End(); }
  static void XMLCALL OnText(void* self, const XML_Char* text, int length) {
    auto* handler = static_cast<CHandler*>(self);
    // Expat can deliver one text in several pieces. They are joined here and capped at
    // kLongestText in total, the surplus being dropped.
    if (handler->text_.size() < kLongestText)
      handler->text_.append(text, std::min<std::size_t>(static_cast<std::size_t>(length),
                                                        kLongestText - handler->text_.size()));
  }
  static void XMLCALL OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* handler = static_cast<CHandler*>(self);
    handler->Stop(StrFormat(kTextDoctype, handler->placeName_));
  }
  static void XMLCALL OnEntityDecl(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                   const XML_Char*, const XML_Char*, const XML_Char*) {
    auto* handler = static_cast<CHandler*>(self);
    handler->Stop(StrFormat(kTextDoctype, handler->placeName_));
  }

  // Only the first reason is recorded: later calls do nothing, so one failure never produces two
  // messages.
  void Stop(const std::string& why) {
    if (stopped_) return;
    stopped_ = true;
    problems_.push_back(why);
    XML_StopParser(parser_, XML_FALSE);
  }

  // The local name of the element `up` levels above the current one.
  std::string_view Up(std::size_t up) const {
    // Up(0) is the current element, Up(1) its parent; beyond the root it gives the empty view, so
    // the tests below never read outside path_.
    return up < path_.size() ? std::string_view(path_[path_.size() - 1 - up]) : std::string_view();
  }
  // Under("Id", "Acct") holds when the parent is Id and the grandparent Acct.
  bool Under(std::string_view first, std::string_view second = {}) const {
    return Up(1) == first && (second.empty() || Up(2) == second);
  }

  // Nothing is pushed when the root is refused, and Root has already stopped reading then.
  void Start(const XML_Char* name, const XML_Char** attributes) {
    if (stopped_) return;
    const std::string_view full(name);
    const std::size_t separator = full.rfind(kNamespaceSeparator);
    const std::string_view local = separator == std::string_view::npos ? full : full.substr(separator + 1);
    if (path_.empty() && !Root(full, local)) return;
    path_.emplace_back(local);
    // Clearing here means a container keeps only the text after its last child; every element read
    // has no children.
    text_.clear();
    // The Ccy attribute of each Amt is kept for its end tag, where the amount takes it.
    if (local == "Amt") amountCurrency_ = Attribute(attributes, "Ccy");
    StartContainer(local);
  }

  // Expat gives attributes as name, value pairs ending in a null pointer.
  static std::string Attribute(const XML_Char** attributes, std::string_view wanted) {
    for (int i = 0; attributes[i] != nullptr && attributes[i + 1] != nullptr; i += 2)
      if (std::string_view(attributes[i]) == wanted) return attributes[i + 1];
    return {};
  }

  // The root must be Document in a camt.05x namespace. A camt.054 notification is refused with its
  // own message but its name is still kept for MessageName; an unsupported version names the
  // version in the message.
  bool Root(std::string_view full, std::string_view local) {
    const std::size_t separator = full.rfind(kNamespaceSeparator);
    const std::string name =
        separator == std::string_view::npos ? std::string() : CamtMessageName(full.substr(0, separator));
    if (local != "Document" || name.empty()) {
      Stop(StrFormat(kTextNotCamt, placeName_));
      return false;
    }
    if (name.starts_with("camt.054")) {
      messageName_ = name;
      Stop(StrFormat(kTextNotification, placeName_));
      return false;
    }
    if (!SupportedVersion(name)) {
      Stop(StrFormat(kTextUnsupported, placeName_, name));
      return false;
    }
    messageName_ = name;
    return true;
  }

  // "camt.053.001.08": exactly 15 characters, and the two digits at positions 13 and 14 give 8,
  // inside 2 to 13. "camt.053.001.1" is refused for its length.
  static bool SupportedVersion(std::string_view name) {
    // "camt.052.001.08"
    if (name.size() != 15 || !(name.starts_with("camt.052.001.") || name.starts_with("camt.053.001.")))
      return false;
    int version = 0;
    const auto [end, error] = std::from_chars(name.data() + 13, name.data() + 15, version);
    return error == std::errc() && end == name.data() + 15 && version >= kFirstVersion && version <= kLastVersion;
  }

  // Containers reset their state on start. Ntry is opened only outside an entry, and Bal only
  // outside one, so a Bal inside an entry opens no balance.
  void StartContainer(std::string_view local) {
    if ((local == "Stmt" && Under("BkToCstmrStmt")) || (local == "Rpt" && Under("BkToCstmrAcctRpt"))) {
      statement_ = CStatement();
      haveOpening_ = false;
    } else if (local == "Ntry" && !inEntry_) {
      inEntry_ = true;
      entry_ = CEntry();
    } else if (local == "TxDtls" && inEntry_) {
      inTransaction_ = true;
      entry_.transactions.emplace_back();
    } else if (local == "Bal" && !inEntry_) {
      inBalance_ = true;
      balance_ = CBalance();
    }
  }

  // Each end tag is handled by the innermost open container: transaction, then entry, then
  // balance, then statement.
  void End() {
    if (stopped_ || path_.empty()) return;
    const std::string_view local = Up(0);
    const std::string text(Trimmed(text_));
    if (inTransaction_) TransactionElement(local, text);
    else if (inEntry_) EntryElement(local, text);
    else if (inBalance_) BalanceElement(local, text);
    else StatementElement(local, text);
    EndContainer(local);
    path_.pop_back();
    text_.clear();
  }

  // The closing tag itself still reached its element handler in End, while the state was set,
  // before it is closed here.
  void EndContainer(std::string_view local) {
    if (local == "TxDtls" && inTransaction_) {
      inTransaction_ = false;
    } else if (local == "Ntry" && inEntry_ && !inTransaction_) {
      // An entry is emitted at its own end tag. A Ntry closing while a transaction is still open
      // does not end the entry.
      inEntry_ = false;
      EmitEntry();
    } else if (local == "Bal" && inBalance_) {
      inBalance_ = false;
      EmitBalance();
    }
  }

  // Up(3) == "Acct" makes the other id the one of Acct/Id/Othr/Id, not of any other Id.
  void StatementElement(std::string_view local, const std::string& text) {
    if (local == "IBAN" && Under("Id", "Acct")) statement_.iban = text;
    else if (local == "Id" && Under("Othr", "Id") && Up(3) == "Acct") statement_.otherAccount = text;
    else if (local == "Ccy" && Under("Acct")) statement_.currency = text;
    else if (local == "FrDtTm" && Under("FrToDt")) statement_.fromDate = text;
  }

  void BalanceElement(std::string_view local, const std::string& text) {
    if (local == "Cd" && Under("CdOrPrtry", "Tp")) balance_.type = text;
    else if (local == "Amt" && Under("Bal")) balance_.amount = {text, amountCurrency_, true};
    else if (local == "CdtDbtInd" && Under("Bal")) balance_.direction = text;
    else if ((local == "Dt" || local == "DtTm") && Under("Dt", "Bal")) balance_.date = text;
  }

  // The bank transaction code, at the entry or a transaction.
  bool CodeElement(std::string_view local, const std::string& text, std::string& proprietary) {
    // Domain and family codes always go to the entry, even inside TxDtls; only the proprietary
    // code goes to the transaction when it is read there.
    if (local == "Cd" && Under("Domn")) entry_.domainCode = text;
    else if (local == "Cd" && Under("Fmly")) entry_.familyCode = text;
    else if (local == "SubFmlyCd" && Under("Fmly")) entry_.subFamilyCode = text;
    else if (local == "Cd" && Under("Prtry", "BkTxCd")) proprietary = text;
    else return false;
    return true;
  }

  void EntryElement(std::string_view local, const std::string& text) {
    if (CodeElement(local, text, entry_.proprietaryCode)) return;
    // Version 08 and later nest the status code in Sts/Cd, so both forms fill status.
    if (local == "Amt" && Under("Ntry")) entry_.amount = {text, amountCurrency_, true};
    else if (local == "CdtDbtInd" && Under("Ntry")) entry_.direction = text;
    else if (local == "RvslInd" && Under("Ntry")) entry_.reversal = text == "true" || text == "1";
    else if (local == "Sts" && Under("Ntry") && !text.empty()) entry_.status = text;
    else if (local == "Cd" && Under("Sts", "Ntry")) entry_.status = text;
    else if ((local == "Dt" || local == "DtTm") && Under("BookgDt", "Ntry")) entry_.bookingDate = text;
    else if ((local == "Dt" || local == "DtTm") && Under("ValDt", "Ntry")) entry_.valueDate = text;
    else if (local == "AcctSvcrRef" && Under("Ntry")) entry_.servicerRef = text;
    else if (local == "AddtlNtryInf" && Under("Ntry")) entry_.additionalInfo = text;
  }

  // Which party of a transaction an element belongs to: its name directly
  // under Dbtr or Cdtr (or under their Pty since version 08), its account
  // under DbtrAcct or CdtrAcct.
  CParty* PartyOfName() {
    // Nm under Dbtr or Cdtr, or under Dbtr/Pty or Cdtr/Pty, names that party; a Nm elsewhere, such
    // as under a bank, belongs to none.
    std::string_view owner = Up(1) == "Pty" ? Up(2) : Up(1);
    if (owner == "Dbtr") return &entry_.transactions.back().debtor;
    if (owner == "Cdtr") return &entry_.transactions.back().creditor;
    return nullptr;
  }
  // up is how far above the current element the account container stands: 2 for Acct/Id/IBAN, 3
  // for Acct/Id/Othr/Id.
  CParty* PartyOfAccount(std::size_t up) {
    if (Up(up) == "DbtrAcct") return &entry_.transactions.back().debtor;
    if (Up(up) == "CdtrAcct") return &entry_.transactions.back().creditor;
    return nullptr;
  }
  // Matches Cdtr/Id/PrvtId/Othr/Id or Cdtr/Pty/Id/PrvtId/Othr/Id, where the creditor's id stands.
  bool IsCreditorSchemeId() const {
    if (!(Under("Othr", "PrvtId") && Up(3) == "Id")) return false;
    return Up(4) == "Cdtr" || (Up(4) == "Pty" && Up(5) == "Cdtr");
  }

  void TransactionElement(std::string_view local, const std::string& text) {
    CTransaction& transaction = entry_.transactions.back();
    if (CodeElement(local, text, transaction.proprietaryCode)) return;
    // An Amt directly under TxDtls always sets the amount. AmtDtls/TxAmt/Amt is taken only while
    // none is present, so the direct amount wins whichever order they come in.
    if (local == "AcctSvcrRef" && Under("Refs")) transaction.servicerRef = text;
    else if (local == "EndToEndId" && Under("Refs")) transaction.endToEndId = text;
    else if (local == "MndtId" && Under("Refs")) transaction.mandateId = text;
    else if (local == "Amt" && Under("TxDtls")) transaction.amount = {text, amountCurrency_, true};
    else if (local == "Amt" && Under("TxAmt", "AmtDtls") && !transaction.amount.present)
      transaction.amount = {text, amountCurrency_, true};
    else if (local == "CdtDbtInd" && Under("TxDtls")) transaction.direction = text;
    else if (local == "Ustrd" && Under("RmtInf")) transaction.unstructured.push_back(text);
    else if (local == "Ref" && Under("CdtrRefInf", "Strd") && transaction.structuredRef.empty())
      transaction.structuredRef = text;
    else if (local == "AddtlTxInf" && Under("TxDtls")) transaction.additionalInfo = text;
    else if (local == "Nm" && PartyOfName() != nullptr) PartyOfName()->name = text;
    else if (local == "IBAN" && Under("Id") && PartyOfAccount(2) != nullptr) PartyOfAccount(2)->iban = text;
    else if (local == "Id" && Under("Othr", "Id") && PartyOfAccount(3) != nullptr)
      PartyOfAccount(3)->otherAccount = text;
    else if (local == "Id" && IsCreditorSchemeId()) transaction.creditorId = text;
  }

  // --- records ---
  std::unique_ptr<CImportRecord> NewRecord(int kind) {
    // Every record, whether entry, balance or cut entry, takes the next number, so numbers stay
    // consecutive across one document.
    auto record = std::make_unique<CImportRecord>();
    record->fileNumber = fileNumber_;
    record->lineNumber = nextNumber_++;
    record->kind = kind;
    record->accountText = statement_.iban.empty() ? statement_.otherAccount : statement_.iban;
    return record;
  }

  // The record keeps only its first reason; the problems list gets every reason.
  void Damage(CImportRecord& record, const std::string& reason) {
    if (record.readProblem.empty()) record.readProblem = reason;
    problems_.push_back(StrFormat(kTextEntryProblem, placeName_, record.lineNumber, reason));
  }

  // The signed amount in euros; a damaged record when it is none.
  void ReadAmount(CImportRecord& record, const CAmountText& amount, const std::string& direction) {
    // Checks run in order: a readable amount, then the currency (the Ccy attribute, else the
    // account's, and none at all is accepted), then CRDT or DBIT. The first failure zeroes the
    // amount, marks it unread and damages the record.
    const std::string currency = amount.currency.empty() ? statement_.currency : amount.currency;
    double value = 0.0;
    std::string problem;
    if (!amount.present || !XmlAmount(amount.text, value)) problem = StrFormat(kTextBadAmount, amount.text);
    else if (!currency.empty() && currency != kEuro) problem = StrFormat(kTextForeignCurrency, currency);
    else if (direction != "CRDT" && direction != "DBIT") problem = StrFormat(kTextBadDirection, direction);
    if (!problem.empty()) {
      record.amountRead = false;
      record.amount = 0.0;
      Damage(record, problem);
      return;
    }
    // DBIT makes the amount negative: 12.50 with DBIT gives -12.5.
    record.amount = direction == "DBIT" ? -value : value;
  }

  void ReadDates(CImportRecord& record, std::string_view booking, std::string_view value) {
    // The value date is stored whenever it is readable, independent of the booking date.
    if (const std::optional<CDate> date = IsoDate(value)) record.valueDate = *date;
    std::optional<CDate> date = IsoDate(booking);
    // Only a missing booking date falls back to the value date. A booking date that is present but
    // unreadable damages the record without that fallback.
    if (!date && Trimmed(booking).empty()) date = IsoDate(value);
    if (!date) {
      Damage(record, Trimmed(booking).empty() ? std::string(kTextNoBookingDate)
                                               : StrFormat(kTextBadDate, std::string(booking)));
      return;
    }
    record.date = *date;
    record.monthId = MonthIdOfDate(*date);
  }

  // The first non-empty of: AddtlNtryInf, the transaction's proprietary code, the entry's
  // proprietary code, then the codes joined with slashes.
  std::string PostingText(const CTransaction* transaction) const {
    std::string text = entry_.additionalInfo;
    if (text.empty() && transaction != nullptr) text = transaction->proprietaryCode;
    if (text.empty()) text = entry_.proprietaryCode;
    // Domain "PMNT", family "RCDT", subfamily "ESCT" give "PMNT/RCDT/ESCT"; with RvslInd the text
    // becomes "Storno PMNT/RCDT/ESCT".
    if (text.empty()) text = WithSlash(WithSlash(entry_.domainCode, entry_.familyCode), entry_.subFamilyCode);
    if (entry_.reversal) text = text.empty() ? std::string(kTextReversal) : std::string(kTextReversal) + ' ' + text;
    return text;
  }

  // The counterpart: the debtor of a credit, the creditor of a debit —
  // unless that party is the statement's own account (as on a returned
  // direct debit), then the other one.
  const CParty& Counterpart(const CTransaction& transaction, bool credit) const {
    // On a credit the counterpart is normally the debtor, on a debit the creditor.
    const CParty& first = credit ? transaction.debtor : transaction.creditor;
    const CParty& second = credit ? transaction.creditor : transaction.debtor;
    // Only a non-empty IBAN equal to the statement's own IBAN switches sides; other account ids
    // are not compared.
    const bool firstIsOwn = !first.iban.empty() && first.iban == statement_.iban;
    return firstIsOwn ? second : first;
  }

  void TakeTransaction(CImportRecord& record, const CTransaction& transaction, bool credit) {
    // The purpose is the first non-empty of the unstructured lines joined, the first structured
    // reference, the transaction's additional information and the entry's.
    std::string purpose = Joined(transaction.unstructured);
    if (purpose.empty()) purpose = transaction.structuredRef;
    if (purpose.empty()) purpose = transaction.additionalInfo;
    if (purpose.empty()) purpose = entry_.additionalInfo;
    record.description = purpose;
    const CParty& counterpart = Counterpart(transaction, credit);
    record.counterpartName = counterpart.name;
    record.counterAccountText = counterpart.iban.empty() ? counterpart.otherAccount : counterpart.iban;
    record.endToEndId = transaction.endToEndId;
    record.mandateId = transaction.mandateId;
    record.creditorId = transaction.creditorId;
  }

  std::unique_ptr<CImportRecord> EntryRecord(const CTransaction* transaction, const CAmountText& amount,
                                             const std::string& direction) {
    std::unique_ptr<CImportRecord> record = NewRecord(kImportKindEntry);
    // Any status other than "BOOK" (for example "PDNG") marks the record pending; a missing status
    // counts as booked.
    record->pending = !entry_.status.empty() && entry_.status != "BOOK";
    ReadDates(*record, entry_.bookingDate, entry_.valueDate);
    ReadAmount(*record, amount, direction);
    record->postingText = PostingText(transaction);
    if (transaction != nullptr) TakeTransaction(*record, *transaction, direction == "CRDT");
    else record->description = entry_.additionalInfo;
    return record;
  }

  // A batch entry is split when it lists each transaction with its amount;
  // else it is one record of the entry's amount.
  bool SplitsBatch() const {
    // Three TxDtls that each have an amount give three records. If any one lacks an amount, the
    // entry becomes one record of its own amount.
    return entry_.transactions.size() > 1 &&
           std::all_of(entry_.transactions.begin(), entry_.transactions.end(),
                       [](const CTransaction& transaction) { return transaction.amount.present; });
  }

  void EmitEntry() {
    if (!SplitsBatch()) {
      // A single transaction supplies the details. With several unsplit transactions none is used,
      // and the description is the entry's additional information.
      const CTransaction* only = entry_.transactions.size() == 1 ? &entry_.transactions.front() : nullptr;
      std::unique_ptr<CImportRecord> record = EntryRecord(only, entry_.amount, entry_.direction);
      record->bankReference =
          only != nullptr && !only->servicerRef.empty() ? only->servicerRef : entry_.servicerRef;
      records_.push_back(std::move(record));
      return;
    }
    int index = 0;
    for (const CTransaction& transaction : entry_.transactions) {
      ++index;
      // A transaction without its own CdtDbtInd takes the entry's direction.
      const std::string& direction = transaction.direction.empty() ? entry_.direction : transaction.direction;
      std::unique_ptr<CImportRecord> record = EntryRecord(&transaction, transaction.amount, direction);
      // Without a transaction reference, the entry reference plus the transaction's position keeps
      // references distinct: entry "R1", second transaction gives "R1/2".
      if (!transaction.servicerRef.empty()) record->bankReference = transaction.servicerRef;
      else if (!entry_.servicerRef.empty()) record->bankReference = entry_.servicerRef + '/' + std::to_string(index);
      records_.push_back(std::move(record));
    }
  }

  void EmitCutEntry() {
    // The cut entry has no amount; it keeps a readable booking date, the entry's additional
    // information and the first transaction's parties, and it is always damaged with
    // kTextEntryCutOff.
    std::unique_ptr<CImportRecord> record = NewRecord(kImportKindEntry);
    if (const std::optional<CDate> date = IsoDate(entry_.bookingDate)) {
      record->date = *date;
      record->monthId = MonthIdOfDate(*date);
    }
    record->amountRead = false;
    record->description = entry_.additionalInfo;
    if (!entry_.transactions.empty()) TakeTransaction(*record, entry_.transactions.front(), entry_.direction == "CRDT");
    Damage(*record, std::string(kTextEntryCutOff));
    records_.push_back(std::move(record));
  }

  // The opening balance holds for the start of the statement's first day;
  // a previous closing balance (PRCD) is dated on the day before it.
  void EmitBalance() {
    // Only the first opening balance of a statement is kept, whether OPBD or PRCD. Every CLBD
    // gives a record; other types give none.
    const bool opening = balance_.type == "OPBD" || balance_.type == "PRCD";
    if (!opening && balance_.type != "CLBD") return;
    if (opening && haveOpening_) return;
    haveOpening_ = haveOpening_ || opening;
    std::unique_ptr<CImportRecord> record = NewRecord(kImportKindBalance);
    record->description = opening ? kStatementOpeningBalance : kStatementClosingBalance;
    ReadAmount(*record, balance_.amount, balance_.direction);
    std::optional<CDate> date = IsoDate(balance_.date);
    // A readable statement start (FrToDt/FrDtTm) dates either kind of opening balance. Otherwise a
    // PRCD dated 2026-02-28 becomes 2026-03-01, the day the statement begins.
    if (opening && IsoDate(statement_.fromDate)) date = IsoDate(statement_.fromDate);
    else if (date && balance_.type == "PRCD") date = date->AddDays(1);
    if (!date) {
      Damage(*record, StrFormat(kTextBadDate, balance_.date));
    } else {
      record->date = *date;
      record->monthId = MonthIdOfDate(*date);
    }
    records_.push_back(std::move(record));
  }

  // Prefixes every message about this file.
  std::string placeName_;
  int fileNumber_;
  // Number for the next record; NextNumber passes it on so a following file can continue the
  // numbering.
  int nextNumber_;
  XML_Parser parser_ = nullptr;
  // Set by Stop; all callbacks and Feed do nothing afterwards.
  bool stopped_ = false;
  // Local names of the open elements, root first.
  std::vector<std::string> path_;
  std::string text_;
  std::string amountCurrency_;
  CStatement statement_;
  CEntry entry_;
  CBalance balance_;
  bool inEntry_ = false;
  bool inTransaction_ = false;
  bool inBalance_ = false;
  // Reset when a statement starts, so each statement may have one opening balance.
  bool haveOpening_ = false;
};

CCamtDocument::CCamtDocument(std::string placeName, int fileNumber, int firstNumber)
    : handler_(std::make_unique<CHandler>(std::move(placeName), fileNumber, firstNumber)) {}

CCamtDocument::~CCamtDocument() = default;

bool CCamtDocument::Feed(std::string_view piece, bool last) { return handler_->Feed(piece, last); }

void CCamtDocument::Abandon(const std::string& why) { handler_->Abandon(why); }

const std::string& CCamtDocument::MessageName() const { return handler_->messageName_; }

// Moves the records out of the handler to the caller.
CTmpFileImport::COwned CCamtDocument::TakeRecords() { return std::move(handler_->records_); }

const std::vector<std::string>& CCamtDocument::Problems() const { return handler_->problems_; }

int CCamtDocument::NextNumber() const { return handler_->NextNumber(); }

// Feeds the document in pieces of 16 MiB, marking the piece that reaches the end as the last.
// Empty text is still fed once as the last piece, so an empty file is reported too. The loop ends
// early as soon as Feed says reading has stopped.
void CCamtDocument::FeedAll(std::string_view xml) {
  // expat takes at most INT_MAX bytes at once.
  constexpr std::size_t kPiece = 1 << 24;
  std::size_t offset = 0;
  do {
    const std::string_view piece = xml.substr(offset, kPiece);
    offset += piece.size();
    if (!Feed(piece, offset >= xml.size())) return;
  } while (offset < xml.size());
}
