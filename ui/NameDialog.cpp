/*
 * Builds a one-field prompt: a labelled edit prefilled with the given name, and OK and Abbruch
 * buttons. InitDialog binds the edit to a control table chosen by the mode, which sets how many
 * characters the edit takes. OK goes through TakeName, which runs the caller's check and accepts
 * only when it returns 0; Abbruch rejects at once.
 */
#include "ui/NameDialog.h"

#include <QAbstractButton>
#include <array>

#include "import/FormatEditing.h"
#include "model/Messages.h"
#include "print/PrintRecords.h"
#include "ui/EditExt.h"
#include "ui/ScreenParts.h"

namespace {

using CNameControls = std::array<CControlDescriptor, 2>;

// The tables differ only in the edit's length limit; the second entry carries id 0 and no limit.
constexpr CNameControls NameControls(std::size_t limit) {
  return {{
      {CNameDialog::kNameId, ControlKind::Edit, FieldType::Text, static_cast<int>(limit), nullptr, 27301},
      {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
  }};
}

constexpr CNameControls kFormatNameControls = NameControls(kFormatNameLength);
constexpr CNameControls kPrintNameControls = NameControls(kPrintNameChars);
// A heading is stored as it is typed.
constexpr CNameControls kHeadingControls = NameControls(0);

bool IsHeading(CNameDialog::EMode mode) { return mode == CNameDialog::EMode::ColumnHeading; }

}  // namespace

CNameDialog::CNameDialog(EMode mode, const QString& name, CNameCheck check, QWidget* parent,
                         const QString& catalogueHeading)
    : CDialogBase(kNameDialogId, parent), mode_(mode), check_(std::move(check)) {
  // Only the column-heading mode changes the title and the prompt; every other mode shares the
  // save-as wording.
  setWindowTitle(IsHeading(mode) ? QString::fromUtf8("Spaltenüberschrift") : QStringLiteral("Speichern unter"));
  resize(420, 120);
  auto* edit = Placed(new CEditExt(this), 10, 34, 400, 24);
  const QString text = IsHeading(mode) ? QString::fromUtf8("Spaltenüberschrift für %1").arg(catalogueHeading)
                                       : QStringLiteral("Bitte geben Sie eine eindeutige Bezeichnung an.");
  RegisterLabelled(kNameId, edit, LabelFor(edit, text, 10, 8, 400));
  edit->setText(name);
  RegisterControl(kOkId, PlacedButton(this, "OK", 190, 76, 100, 32));
  RegisterControl(kCancelId, PlacedButton(this, "Abbruch", 310, 76, 100, 32));
  // OK is wired to TakeName rather than to accept, so a refused name leaves the dialog open.
  connect(ControlAs<QAbstractButton>(kOkId), &QAbstractButton::clicked, this, [this] { TakeName(); });
  connect(ControlAs<QAbstractButton>(kCancelId), &QAbstractButton::clicked, this, &CNameDialog::reject);
}

void CNameDialog::InitDialog() {
  switch (mode_) {
    case EMode::NewFormatName:
    case EMode::RenameFormatName: BindControls(kFormatNameControls); break;
    case EMode::NewTemplateName:
    case EMode::NewLayoutName: BindControls(kPrintNameControls); break;
    case EMode::ColumnHeading: BindControls(kHeadingControls); break;
  }
}

// Trimmed, so the check and the caller see "Bank" for "  Bank ".
QString CNameDialog::Name() const { return ControlText(kNameId).trimmed(); }

int CNameDialog::TakeName() {
  // Without a check every name is taken.
  const int refused = check_ ? check_(Name().toStdString()) : 0;
  if (refused != 0) {
    WarningString(refused);
    return 0;
  }
  accept();
  return 1;
}
