/*
 * Member functions of one format and of the format list. Copying and comparing settings go through
 * the field table that Fields returns, where SameLayoutAs leaves out the id, the name, the
 * file-name binding and the purpose and header columns. The choice by file name rests on the flags
 * AutoReadInPath, DateiEndungGleich, DateiNameGleich and DateiNameTeilweiseGleich: BindToFileName
 * sets them, BindingTo reads them and FindForFileName ranks the results. Every search and list
 * skips formats marked deleted.
 */
#include "import/ImportFormat.h"

#include <charconv>
#include <filesystem>
#include <sstream>
#include <utility>

#include "storage/FieldTable.h"
#include "storage/Format.h"

namespace {

// The separator is kept as a character code; 59 is the ASCII semicolon.
constexpr int kSemicolon = 59;
// The longest extension a format keeps.
constexpr std::size_t kMaxExtension = 19;

// A text as the database keeps it.
std::string StoredText(std::string_view text) { return TruncateUtf8(text, kTextColumnLength); }

bool IsIdOrName(std::string_view column) { return column == "ImportFormatId" || column == "Bezeichnung"; }

// The columns of the file-name binding, left out of the layout comparison.
bool IsFileBinding(std::string_view column) {
  return column == "AutoReadInPath" || column == "DateiNameGleich" || column == "DateiNameTeilweiseGleich" ||
         column == "DateiNameKennstring" || column == "DateiEndungGleich" || column == "DateiEndung";
}

// Without a header the purpose columns are a ranking of the text columns
// by the texts of the bookings, which differ from statement to statement;
// a format stored before the further text columns were kept has none.
bool IsDescriptionOrHeader(std::string_view column) {
  return column.starts_with("SpaltenNrBeschreibung") || column == "sKopfzeile" || column == "sWeitereTextspalten";
}

}  // namespace

void CImportFormatData::CopySettingsFrom(const CImportFormatData& other) {
  // The id and the name stay the format's own.
  const int id = ImportFormatId;
  // The name is moved out before the copy and back after it, so CopyColumnsFrom may overwrite
  // every column.
  std::string name = std::move(Bezeichnung);
  CopyColumnsFrom(other);
  ImportFormatId = id;
  Bezeichnung = std::move(name);
}

bool CImportFormatData::SameLayoutAs(const CImportFormatData& other) const {
  // Where both have a header line, its column names decide.
  if (!sKopfzeile.empty() && !other.sKopfzeile.empty())
    return sKopfzeile == other.sKopfzeile && Seperator == other.Seperator;
  int noBook = 0;
  // Fields is not const, hence the const_cast; both tables come from the same type, so field i
  // names the same column in each.
  const CFieldTable mine = const_cast<CImportFormatData*>(this)->Fields(noBook);
  const CFieldTable theirs = const_cast<CImportFormatData&>(other).Fields(noBook);
  for (std::size_t i = 0; i < mine.Fields().size(); ++i) {
    const std::string_view column = mine.Fields()[i].Name();
    if (IsIdOrName(column) || IsFileBinding(column) || IsDescriptionOrHeader(column)) continue;
    if (mine.Fields()[i].SqlValue(false) != theirs.Fields()[i].SqlValue(false)) return false;
  }
  return true;
}

std::vector<int> CImportFormatData::FurtherTextColumns() const {
  std::vector<int> columns;
  std::istringstream in(sWeitereTextspalten);
  // Words split at whitespace: "3 x 8a 0 -2 8" gives {3, 8}, since "x" does not parse, "8a" leaves
  // characters over and 0 and -2 are not above 0.
  for (std::string word; in >> word;) {
    int column = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), column);
    if (error == std::errc() && end == word.data() + word.size() && column > 0) columns.push_back(column);
  }
  return columns;
}

std::string TextColumnList(const std::vector<int>& columns) {
  std::string list;
  for (const int column : columns) {
    // Example: {3, 8} gives "3 8"; an empty vector gives an empty text.
    if (!list.empty()) list += ' ';
    list += std::to_string(column);
  }
  return list;
}

CImportFormatData::EFileBinding CImportFormatData::BindingTo(std::string_view fileName) const {
  if (IsDeleted() || AutoReadInPath == 0) return EFileBinding::kNone;
  const std::filesystem::path file(fileName);
  // The extension keeps its dot and is searched for DateiEndung: "data.csv" gives ".csv", which
  // contains "csv"; a file without an extension gives "" and fails unless DateiEndung is empty.
  if (DateiEndungGleich != 0 && file.extension().string().find(DateiEndung) == std::string::npos)
    return EFileBinding::kNone;
  // Without a name test, a format passing the extension test fits any name.
  if (DateiNameGleich == 0) return EFileBinding::kAnyName;
  // stem drops the folder and the last extension: "/a/konto_05.csv" gives "konto_05".
  const std::string name = file.stem().string();
  if (DateiNameTeilweiseGleich != 0)
    return name.find(DateiNameKennstring) != std::string::npos ? EFileBinding::kPartOfName : EFileBinding::kNone;
  return StoredText(name) == DateiNameKennstring ? EFileBinding::kWholeName : EFileBinding::kNone;
}

void CImportFormatData::BindToFileName(std::string_view fileName) {
  const std::filesystem::path file(fileName);
  std::string extension = file.extension().string();
  // The dot goes, so ".csv" is kept as "csv", which the substring test in BindingTo finds again in
  // ".csv".
  if (!extension.empty()) extension.erase(0, 1);
  AutoReadInPath = 1;
  DateiNameGleich = 1;
  // Partial matching off, so the whole-name test applies.
  DateiNameTeilweiseGleich = 0;
  DateiEndungGleich = 1;
  DateiNameKennstring = StoredText(file.stem().string());
  DateiEndung = TruncateUtf8(extension, kMaxExtension);
}

bool CImportFormatData::HasAmountColumn() const {
  // A Haben column always counts; a Soll column alone counts only while VorzeichenBetrag is 0.
  return SpaltenNrBetragHaben > 0 || (SpaltenNrBetragSoll > 0 && VorzeichenBetrag == 0);
}

bool CImportFormatData::HasBalanceColumn() const {
  return SpaltenNrKontostandHaben > 0 || (SpaltenNrKontostandSoll > 0 && VorzeichenKontostand == 0);
}

CImportFormatData& CImportFormat::NewDefault() {
  CImportFormatData& format = New();
  format.Bezeichnung = kStandardFormatName;
  format.Seperator = kSemicolon;
  return format;
}

CImportFormatData& CImportFormat::StatementFormat(std::string_view name) {
  // An existing format of that name is reused, so every file of one statement kind shares one
  // format.
  if (CImportFormatData* format = FindName(name)) return *format;
  // Only name and separator are set; AutoReadInPath stays 0, so BindingTo returns kNone.
  CImportFormatData& format = New();
  format.Bezeichnung = std::string(name);
  format.Seperator = kSemicolon;
  return format;
}

const CImportFormatData* CImportFormat::FindName(std::string_view name) const {
  for (const CImportFormatData& format : *this)
    if (!format.IsDeleted() && format.Bezeichnung == name) return &format;
  return nullptr;
}

const CImportFormatData* CImportFormat::FindForFileName(std::string_view fileName) const {
  using EFileBinding = CImportFormatData::EFileBinding;
  const CImportFormatData* best = nullptr;
  EFileBinding bestBinding = EFileBinding::kNone;
  for (const CImportFormatData& format : *this) {
    const EFileBinding binding = format.BindingTo(fileName);
    // Only a strictly closer binding replaces the best, so among equals the first in list order
    // stays; kWholeName returns at once since nothing ranks higher.
    if (binding <= bestBinding) continue;
    if (binding == EFileBinding::kWholeName) return &format;
    best = &format;
    bestBinding = binding;
  }
  return best;
}

std::vector<std::string> CImportFormat::ListNames(bool withAutoFormat) const {
  std::vector<std::string> names;
  if (withAutoFormat) names.emplace_back(kAutoFormatText);
  for (const CImportFormatData& format : *this)
    if (!format.IsDeleted()) names.push_back(format.Bezeichnung);
  return names;
}

int CImportFormat::IdOfChoice(std::optional<std::string_view> chosenText) const {
  if (!chosenText) return -1;
  const CImportFormatData* format = FindName(*chosenText);
  // A text naming no format, such as "Auto-Format" at the head of the list, gives 0.
  return format ? format->ImportFormatId : 0;
}
