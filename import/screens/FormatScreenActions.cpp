// The format screen's buttons: switching, new, rename and delete through
// the name dialog, the recognition of the file, and storing.

#include <QAbstractButton>
#include <QComboBox>

#include "import/FormatEditing.h"
#include "import/ImportPacket.h"
#include "import/recognition/FormatXML.h"
#include "import/screens/FormatScreen.h"
#include "ui/NameDialog.h"
#include "model/BookData.h"
#include "model/Messages.h"
#include "ui/PellwickApplication.h"

namespace {

constexpr int kDeleteFormatString = 138;
constexpr const char* kOverwriteStandard =
    "Das Format \"Standard\" wird mit dem erkannten Format der Datei überschrieben. Wollen Sie fortfahren ?";

}  // namespace

// Every format the screen finds, creates, renames, deletes or stores goes through the import
// manager held in packet_, so all edits land in that manager's in-memory list.
CImportFormat& CFormatScreen::Formats() const { return packet_->Formats(); }

// The manager's header names are used only when its FormatXML object really is a CFormatXML.
// Otherwise, including when it returns null (dynamic_cast of a null pointer yields null), a
// substitute built from an empty path is made on the first call and reused after that. This is why
// noNames_ is mutable in a const method.
const CFormatXML& CFormatScreen::Names() const {
  if (const auto* names = dynamic_cast<const CFormatXML*>(packet_->FormatXML())) return *names;
  // Without header names the recognition still finds what the cells show.
  if (!noNames_) noNames_ = std::make_unique<CFormatXML>(std::filesystem::path());
  return *noNames_;
}

void CFormatScreen::ConnectControls() {
  // ControlAs looks each control up by its id, so every id used here must already be registered
  // when this runs.
  connect(ControlAs<QAbstractButton>(kSaveId), &QAbstractButton::clicked, this, &CFormatScreen::SaveAndClose);
  connect(ControlAs<QAbstractButton>(kCancelId), &QAbstractButton::clicked, this, &CFormatScreen::reject);
  connect(ControlAs<QAbstractButton>(kNewId), &QAbstractButton::clicked, this, [this] { NewFormat(); });
  connect(ControlAs<QAbstractButton>(kRenameId), &QAbstractButton::clicked, this, [this] { RenameFormat(); });
  connect(ControlAs<QAbstractButton>(kDeleteId), &QAbstractButton::clicked, this, [this] { DeleteFormat(); });
  // Only recognition runs inside RunGuarded, so a failure while it reads the table or applies
  // rules does not escape the slot.
  connect(ControlAs<QAbstractButton>(kAnalyseId), &QAbstractButton::clicked, this,
          [this] { RunGuarded([this] { AnalyseFile(); }); });
  // QComboBox::activated is emitted only for a user's choice, not for SelectText or SelectIndex.
  // The calls in this file therefore never re-enter ChooseFormat.
  connect(ControlAs<QComboBox>(kFormatListId), &QComboBox::activated, this,
          [this](int index) { ChooseFormat(ControlAs<QComboBox>(kFormatListId)->itemText(index)); });
  // These six boxes decide which column controls are enabled, so each toggle recomputes all the
  // states.
  for (int id : {kAmountAlternativeId, kAmountSignId, kBalanceAlternativeId, kBalanceSignId, kAccountLineId,
                 kBalanceLineId})
    connect(ControlAs<QAbstractButton>(id), &QAbstractButton::toggled, this, &CFormatScreen::UpdateStates);
}

void CFormatScreen::ChooseFormat(const QString& name) {
  // A name not in the list is ignored. Choosing the format already shown skips Take, so Show puts
  // its stored values back over any edits in the controls.
  CImportFormatData* chosen = Formats().FindName(name.toStdString());
  if (!chosen) return;
  // The controls' values go into the format being left, so switching keeps its edits in memory.
  if (shown_ && chosen != shown_) Take(*shown_);
  shown_ = chosen;
  SelectText(kFormatListId, name);
  Show(*shown_);
}

int CFormatScreen::AskName(int mode, const QString& start, const std::string& unchanged, std::string& name) {
  CImportFormat& formats = Formats();
  // The dialog checks each text with CheckFormatName. unchanged is the current name for a rename
  // and empty for a new format. Returns 1 and fills name only when the dialog is accepted.
  CNameDialog dialog(static_cast<CNameDialog::EMode>(mode), start,
                     [&formats, unchanged](const std::string& text) { return CheckFormatName(formats, text, unchanged); },
                     this);
  if (dialog.exec() != QDialog::Accepted) return 0;
  name = dialog.Name().toStdString();
  return 1;
}

int CFormatScreen::NewFormat() {
  if (!shown_) return 0;
  std::string name;
  if (!AskName(static_cast<int>(CNameDialog::EMode::NewFormatName), {}, {}, name)) return 0;
  // The new format starts from what the controls show.
  Take(*shown_);
  shown_ = &NewFormatFrom(Formats(), *shown_, name);
  FillFormatList();
  // Selection uses the new format's Bezeichnung instead of the typed name, so it matches whatever
  // NewFormatFrom stored.
  SelectText(kFormatListId, QString::fromStdString(shown_->Bezeichnung));
  Show(*shown_);
  return 1;
}

int CFormatScreen::RenameFormat() {
  // The standard format can be neither renamed nor deleted. There is no Take here because the same
  // format stays shown.
  if (!shown_ || IsStandardFormatName(shown_->Bezeichnung)) return 0;
  std::string name;
  const std::string current = shown_->Bezeichnung;
  if (!AskName(static_cast<int>(CNameDialog::EMode::RenameFormatName), QString::fromStdString(current), current, name))
    return 0;
  shown_->Bezeichnung = name;
  FillFormatList();
  SelectText(kFormatListId, QString::fromStdString(name));
  UpdateStates();
  return 1;
}

int CFormatScreen::DeleteFormat() {
  if (!shown_ || IsStandardFormatName(shown_->Bezeichnung)) return 0;
  if (QuestionString(kDeleteFormatString, MessageButtons::YesNo, shown_->Bezeichnung) != kAnswerYes) return 0;
  shown_->MarkDeleted();
  FillFormatList();
  // After deletion the first entry of the refilled list is shown. With an empty list, shown_
  // becomes null and the other buttons then return 0.
  SelectIndex(kFormatListId, 0);
  shown_ = Formats().FindName(ControlText(kFormatListId).toStdString());
  if (shown_) Show(*shown_);
  UpdateStates();
  return 1;
}

int CFormatScreen::AnalyseFile() {
  if (!hasFile_ || !shown_) return 0;
  if (IsStandardFormatName(shown_->Bezeichnung) &&
      QuestionText(kOverwriteStandard, MessageButtons::YesNo) != kAnswerYes)
    return 0;
  // What the user set besides the columns (name, separator, file binding)
  // stays; the recognition fills the rest.
  Take(*shown_);
  const int recognised =
      AnalyseFileIntoFormat(table_, Names(), *shown_, packet_->Rules(), BookData().Book().HauptKontoId);
  Show(*shown_);
  return recognised;
}

// The formats marked deleted stay in memory until the import manager is
// stored: bank records read earlier still point at them.
void CFormatScreen::SaveAndClose() {
  // RunGuarded reports whether the storing ran without failure. accept runs only then, so a failed
  // write leaves the screen open with the formats in memory.
  const bool stored = RunGuarded([this] {
    if (shown_) Take(*shown_);
    // A format laid down by hand is found again by the file's header.
    if (shown_ && hasFile_) TakeHeaderOfFile(*shown_, table_);
    Formats().WriteAll(*BookData().Database());
  });
  if (stored) accept();
}
