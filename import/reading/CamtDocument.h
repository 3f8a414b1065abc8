#pragma once
// CCamtDocument: one CAMT document (an ISO 20022 camt.052 account report or
// camt.053 statement, versions 001.02 on) read with expat as a stream of
// SAX events into import records: one per entry (Ntry), or one per
// transaction of a batch entry that lists each with its amount, and the
// opening and closing balances of every statement.
//
// The document may arrive in pieces (Feed), so a member of a ZIP archive is
// read without holding it whole. The XML is read without any document type
// declaration: a DOCTYPE or entity declaration stops the reading (no
// external entities, no entity expansion to fill memory). A document that
// breaks off or is damaged keeps the records of the entries read before,
// and the entry cut off is kept as a damaged record; the problem names the
// place (line and column).
//
// Records are numbered (lineNumber) on from `firstNumber`, in document
// order. They are not finished (see FinishStatementRecords).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/transfer/ImportRecord.h"

// The message name of an ISO 20022 CAMT namespace ("camt.053.001.08"), or
// empty when the namespace is none.
std::string CamtMessageName(std::string_view namespaceUri);

// Whether the bytes begin like an XML document whose root is a Document in
// a CAMT namespace (only the first kilobytes are looked at).
bool LooksLikeCamtXml(std::string_view bytes);

class CCamtDocument {
 public:
  // `placeName` names the document in messages ("umsatz.xml", or
  // "2026-03-05.xml im Archiv umsatz.zip").
  CCamtDocument(std::string placeName, int fileNumber, int firstNumber);
  ~CCamtDocument();
  CCamtDocument(const CCamtDocument&) = delete;
  CCamtDocument& operator=(const CCamtDocument&) = delete;

  // Reads the next piece; `last` for the final one. Returns false once the
  // document cannot be read further (the problem says why); further pieces
  // are ignored then.
  bool Feed(std::string_view piece, bool last);
  // Reads a whole document, in pieces expat can take.
  void FeedAll(std::string_view xml);
  // Ends a document that was cut off before its last piece: the entry in
  // progress becomes a damaged record, and `why` is the problem.
  void Abandon(const std::string& why);

  // "camt.053.001.08"; empty until the root element was read, or when the
  // document is no CAMT document.
  const std::string& MessageName() const;
  // The records made so far, taken out of the reader.
  CTmpFileImport::COwned TakeRecords();
  const std::vector<std::string>& Problems() const;
  // The number the next record would get.
  int NextNumber() const;

 private:
  class CHandler;
  std::unique_ptr<CHandler> handler_;
};
