/*
 * Builds the name dialog: a labelled edit preset to the given name, with the label text chosen by
 * the mode, plus OK and cancel buttons. OK runs TakeName, which trims the typed name and passes it
 * to the check. A refused name shows the warning with the returned string id and keeps the dialog
 * open; otherwise the dialog is accepted. Cancel rejects without running the check.
 */
#include "import/screens/NameDialog.h"

#include <QAbstractButton>
#include <array>

#include "import/FormatEditing.h"
#include "model/Messages.h"
#include "ui/EditExt.h"
#include "ui/ScreenParts.h"

namespace {

constexpr std::array<CControlDescriptor, 2> kNameControls = {{
    {CNameDialog::kNameId, ControlKind::Edit, FieldType::Text, static_cast<int>(kFormatNameLength), nullptr, 27301},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// Both modes are handled in the switch, so the final return is reached only for a value outside
// the enum, such as one cast from an int.
const char* LabelOf(CNameDialog::EMode mode) {
  switch (mode) {
    case CNameDialog::EMode::NewFormatName: return "Bezeichnung des neuen Formats:";
    case CNameDialog::EMode::RenameFormatName: return "neue Bezeichnung des Formats:";
  }
  return "Bezeichnung:";
}

}  // namespace

CNameDialog::CNameDialog(EMode mode, const QString& name, CNameCheck check, QWidget* parent)
    : CDialogBase(kNameDialogId, parent), mode_(mode), check_(std::move(check)) {
  setWindowTitle("Speichern unter");
  resize(420, 120);
  auto* edit = Placed(new CEditExt(this), 10, 34, 400, 24);
  LabelFor(edit, QString::fromUtf8(LabelOf(mode)), 10, 8, 400);
  edit->setText(name);
  RegisterControl(kNameId, edit);
  RegisterControl(kOkId, PlacedButton(this, "OK", 190, 76, 100, 32));
  RegisterControl(kCancelId, PlacedButton(this, "Abbrechen", 310, 76, 100, 32));
  connect(ControlAs<QAbstractButton>(kOkId), &QAbstractButton::clicked, this, [this] { TakeName(); });
  connect(ControlAs<QAbstractButton>(kCancelId), &QAbstractButton::clicked, this, &CNameDialog::reject);
}

void CNameDialog::InitDialog() { BindControls(kNameControls); }

// Leading and trailing blanks are dropped, so " Kasse " is checked and returned as "Kasse".
QString CNameDialog::Name() const { return ControlText(kNameId).trimmed(); }

int CNameDialog::TakeName() {
  // An empty check accepts any name.
  const int refused = check_ ? check_(Name().toStdString()) : 0;
  if (refused != 0) {
    WarningString(refused);
    return 0;
  }
  accept();
  return 1;
}
