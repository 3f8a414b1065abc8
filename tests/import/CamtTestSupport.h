#pragma once
// CAMT documents and ZIP archives written by the tests and benchmarks: a
// statement or day report of one account with its balances and simple
// entries (one transaction each), and an archive of named members, made with
// libzip in memory.

#include <zip.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct CTestCamtEntry {
  std::string date;       // "2026-03-02"
  std::string amount;     // "12.30"
  std::string direction;  // "CRDT" or "DBIT"
  std::string reference;  // the servicer's reference; empty: none
  std::string counterpart;
  std::string purpose;
  std::string status = "BOOK";
};

struct CTestCamtBalance {
  std::string type;  // "OPBD", "PRCD", "CLBD"
  std::string date;
  std::string amount;
};

// A document of `message` ("camt.053.001.08", "camt.052.001.08") for the
// account with the balances and entries.
inline std::string TestCamtDocument(const std::string& message, const std::string& iban,
                                    const std::vector<CTestCamtBalance>& balances,
                                    const std::vector<CTestCamtEntry>& entries) {
  const bool report = message.starts_with("camt.052");
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:" +
                    message + "\">\n";
  xml += report ? "<BkToCstmrAcctRpt><GrpHdr><MsgId>T</MsgId></GrpHdr><Rpt><Id>1</Id>\n"
                : "<BkToCstmrStmt><GrpHdr><MsgId>T</MsgId></GrpHdr><Stmt><Id>1</Id>\n";
  xml += "<Acct><Id><IBAN>" + iban + "</IBAN></Id><Ccy>EUR</Ccy></Acct>\n";
  for (const CTestCamtBalance& balance : balances)
    xml += "<Bal><Tp><CdOrPrtry><Cd>" + balance.type + "</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">" + balance.amount +
           "</Amt><CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>" + balance.date + "</Dt></Dt></Bal>\n";
  for (const CTestCamtEntry& entry : entries) {
    xml += "<Ntry><Amt Ccy=\"EUR\">" + entry.amount + "</Amt><CdtDbtInd>" + entry.direction +
           "</CdtDbtInd><Sts><Cd>" + entry.status + "</Cd></Sts><BookgDt><Dt>" + entry.date +
           "</Dt></BookgDt><ValDt><Dt>" + entry.date + "</Dt></ValDt>";
    if (!entry.reference.empty()) xml += "<AcctSvcrRef>" + entry.reference + "</AcctSvcrRef>";
    const std::string party = entry.direction == "CRDT" ? "Dbtr" : "Cdtr";
    xml += "<NtryDtls><TxDtls><RltdPties><" + party + "><Pty><Nm>" + entry.counterpart + "</Nm></Pty></" + party +
           "></RltdPties><RmtInf><Ustrd>" + entry.purpose + "</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>\n";
  }
  xml += report ? "</Rpt></BkToCstmrAcctRpt>\n" : "</Stmt></BkToCstmrStmt>\n";
  return xml + "</Document>\n";
}

// A ZIP archive of the members (name, content), deflated, in the order given.
inline std::string TestZipArchive(const std::vector<std::pair<std::string, std::string>>& members) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (buffer == nullptr) throw std::runtime_error("zip buffer");
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("zip open");
  for (const auto& [name, content] : members) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0)
      throw std::runtime_error("zip add");
  }
  if (zip_close(archive) != 0) throw std::runtime_error("zip close");
  std::string bytes;
  zip_stat_t stat;
  zip_source_stat(buffer, &stat);
  bytes.resize(stat.size);
  zip_source_open(buffer);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}
