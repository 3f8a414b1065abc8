/*
 * Runs one input through the CSV bank-file path twice: once with one of three hand-made import
 * formats and once with whatever format CFormatAnalysis recognises. The first byte selects
 * separator and fixed format; the rest is tested for binary content, decoded to text and split
 * into a CCsvTable. During a call a fixed clock and a message sink that answers every message are
 * installed, so results do not depend on the day and no dialog appears. The header names for the
 * recognition are loaded once per process and reused.
 */
#include "fuzz/BankFileFuzzInput.h"

#include <array>
#include <memory>

#include "import/ImportFormat.h"
#include "import/reading/CsvTable.h"
#include "import/reading/ImportFileParser.h"
#include "import/reading/TextDecoding.h"
#include "import/recognition/FormatAnalysis.h"
#include "import/recognition/FormatXML.h"
#include "model/Clock.h"
#include "model/Messages.h"

#ifndef PELLWICK_SOURCE_FORMAT_XML
#error "PELLWICK_SOURCE_FORMAT_XML names the shipped header names"
#endif

namespace {

// Messages of the recognition are answered and dropped.
class CSilentMessages final : public IMessageSink {
 public:
  // Every message gets kAnswerOther, so a question never waits for input.
  int Show(MessageKind, const std::string&, MessageButtons) override { return kAnswerOther; }
};

// The layouts the formats cover: one signed amount with a balance line
// named by its text, credit and debit columns, and an amount with an "S"/"H"
// sign column and line rules for account information and balance.
CImportFormatData SignedAmountFormat() {
  CImportFormatData format;
  format.SpaltenNrDatum = 1;
  format.SpaltenNrBeschreibung = 3;
  format.SpaltenNrBetragHaben = 4;
  format.SpaltenNrKontostandKennstring = 1;
  format.SpaltenNrKontostandHaben = 4;
  format.PflichtDatum = 1;
  format.PflichtBetragHaben = 1;
  return format;
}

CImportFormatData CreditDebitFormat() {
  CImportFormatData format;
  format.SpaltenNrDatum = 2;
  format.SpaltenNrBeschreibung = 4;
  format.SpaltenNrBeschreibung2 = 5;
  format.SpaltenNrBetragHaben = 6;
  format.SpaltenNrBetragSoll = 7;
  format.SpaltenNrKonto = 3;
  format.PflichtBeschreibung = 1;
  return format;
}

CImportFormatData SignColumnFormat() {
  CImportFormatData format;
  format.SpaltenNrDatum = 1;
  format.SpaltenNrBeschreibung = 2;
  format.SpaltenNrBeschreibung3 = 3;
  format.SpaltenNrBetragHaben = 4;
  format.SpaltenNrBetragSoll = 5;
  format.VorzeichenBetrag = 1;
  // With VorzeichenBetrag set, column 5 is read as the sign column rather than a debit amount.
  format.VorzeichenBetragFormat = "[H][S]";
  format.SpaltenNrKontostandHaben = 6;
  format.SpaltenNrKontostandDatum = 1;
  format.m_iKontostandZeilenOperator = 6;
  format.m_iKontostandZeile = 2;
  format.m_iKontoInfoZeilenOperator = 2;
  format.m_iKontoInfoZeile = 1;
  return format;
}

const std::array<CImportFormatData, 3>& FixedFormats() {
  // Built on first call and shared by every later input.
  static const std::array<CImportFormatData, 3> formats{SignedAmountFormat(), CreditDebitFormat(),
                                                        SignColumnFormat()};
  return formats;
}

// Character codes, so a separator fits the table's int parameter.
constexpr std::array<int, 4> kSeparators{';', ',', '\t', '|'};

int ReadWith(const CCsvTable& table, const CImportFormatData& format) {
  // Only the number of records parsed is returned.
  return static_cast<int>(CImportFileParser(table, format, 1).Parse().size());
}

}  // namespace

const CFormatXML& FuzzHeaderNames() {
  // Loaded on first call with notices suppressed, from the path given as a compile definition.
  static const std::unique_ptr<CFormatXML> names = [] {
    auto loaded = std::make_unique<CFormatXML>();
    loaded->SetNoticeStream(nullptr);
    loaded->Load(PELLWICK_SOURCE_FORMAT_XML);
    return loaded;
  }();
  return *names;
}

int ReadBankFileBytes(std::string_view bytes) {
  // An empty input has no choice byte and returns before any clock or sink is installed.
  if (bytes.empty()) return 0;
  // Example: choice 6 gives separator 6 % 4 = 2 (tab) and format (6 / 4) % 3 = 1, the credit/debit
  // layout; choice 255 gives "|" and format 63 % 3 = 0.
  const unsigned choice = static_cast<unsigned char>(bytes.front());
  bytes.remove_prefix(1);

  // A fixed day keeps date-dependent checks the same on every run.
  CFixedClock clock(CDate::FromYmd(2024, 5, 15));
  CScopedClock clockInstalled(clock);
  CSilentMessages messages;
  CScopedMessageSink messagesInstalled(messages);

  // UTF-16 text is passed on even when LooksLikeBinary would reject it.
  if (!IsUtf16Text(bytes) && LooksLikeBinary(bytes)) return 0;
  CCsvTable table;
  table.ReadText(DecodeBankFileText(bytes), kSeparators[choice % kSeparators.size()]);

  CImportFormatData format = FixedFormats()[(choice / kSeparators.size()) % FixedFormats().size()];
  // The fixed format reads with the separator the table reports after reading.
  format.Seperator = table.Separator();
  // The count is discarded; only running this pass matters.
  ReadWith(table, format);

  // Recognise fills in the layout; only when it reports success is the table parsed a second time.
  CImportFormatData recognised;
  recognised.Seperator = table.Separator();
  CFormatAnalysis analysis(FuzzHeaderNames(), nullptr);
  return analysis.Recognise(table, recognised) != 0 ? ReadWith(table, recognised) : 0;
}

int ReadBankFileBytes(const std::uint8_t* data, std::size_t size) {
  return ReadBankFileBytes(std::string_view(reinterpret_cast<const char*>(data), size));
}
