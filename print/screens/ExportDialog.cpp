/*
 * Builds the form that writes the print table to a file and keeps its choices per book. The
 * constructor lays out folder, name, extension and decimal-comma controls and fills them from the
 * settings stored in the open book's mask data, or from default CExportSettings when no book is
 * open. Settings() is the one place that turns the controls into CExportSettings. Export passes
 * those settings to ExportTable with a progress callback that can cancel, and Remember stores them
 * after a successful write and again whenever the dialog closes through done().
 */
#include "print/screens/ExportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <array>

#include "model/BookData.h"
#include "ui/EditExt.h"
#include "ui/FileChoice.h"
#include "ui/PellwickApplication.h"
#include "ui/ScreenParts.h"

namespace {

// Each entry ties a control id registered in the constructor to its kind and field type;
// InitDialog hands the whole array to BindControls.
constexpr std::array<CControlDescriptor, 5> kExportControls = {{
    {CExportDialog::kFolderId, ControlKind::Edit, FieldType::Text, 1024, nullptr, 15701},
    {CExportDialog::kNameId, ControlKind::Edit, FieldType::Text, 255, nullptr, 15702},
    {CExportDialog::kExtensionId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 15703},
    {CExportDialog::kDecimalCommaId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 15704},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// Null when no book is loaded, so the constructor keeps the defaults and Remember stores nothing.
CMaskDataList* BookMasks() { return HasBookData() ? BookData().MaskData() : nullptr; }

}  // namespace

CExportDialog::CExportDialog(const CPrintTable& table, QWidget* parent)
    : CDialogBase(kExportDialogId, parent), table_(table) {
  setWindowTitle(QStringLiteral("Dateiexport"));
  resize(520, 156);
  auto* folder = Placed(new CEditExt(this), 150, 12, 320, 24);
  RegisterLabelled(kFolderId, folder, LabelFor(folder, QStringLiteral("Ausgabeverzeichnis:"), 10, 12, 138));
  auto* browse = PlacedButton(this, QStringLiteral("..."), 476, 12, 34, 24);
  browse->setAccessibleName(QStringLiteral("Ausgabeverzeichnis wählen"));
  RegisterControl(kBrowseId, browse);
  auto* name = Placed(new CEditExt(this), 150, 46, 240, 24);
  RegisterLabelled(kNameId, name, LabelFor(name, QStringLiteral("Dateiname:"), 10, 46, 138));
  auto* extension = Placed(new QComboBox(this), 420, 46, 90, 24);
  extension->setEditable(true);
  extension->addItem(QStringLiteral("csv"));
  RegisterLabelled(kExtensionId, extension, LabelFor(extension, QStringLiteral("."), 400, 46, 16));
  extension->setAccessibleName(QStringLiteral("Dateiendung"));
  auto* comma = Placed(new QCheckBox(QString::fromUtf8("Beträge mit Dezimalkomma"), this), 150, 80, 300, 24);
  RegisterControl(kDecimalCommaId, comma);
  RegisterControl(kExportId, PlacedButton(this, QStringLiteral("Dateiexport"), 150, 114, 110, 32));
  RegisterControl(kCloseId, PlacedButton(this, QString::fromUtf8("Schließen"), 270, 114, 110, 32));
  Placed(CreateHelpButton(), 410, 114, 100, 32);
  connect(browse, &QPushButton::clicked, this, &CExportDialog::ChooseFolder);
  connect(ControlAs<QPushButton>(kExportId), &QPushButton::clicked, this, [this] { Export(); });
  connect(ControlAs<QPushButton>(kCloseId), &QPushButton::clicked, this, &CExportDialog::accept);

  // Without a book these default-constructed settings fill the form.
  CExportSettings settings;
  if (CMaskDataList* masks = BookMasks()) settings = LoadExportSettings(*masks);
  SetControlText(kFolderId, QString::fromStdString(settings.folder));
  SetControlText(kNameId, QString::fromStdString(settings.name));
  extension->setCurrentText(QString::fromStdString(settings.extension));
  SetChecked(kDecimalCommaId, settings.decimalComma);
}

void CExportDialog::InitDialog() { BindControls(kExportControls); }

// Trimming keeps leading or trailing blanks out of the folder, the name and the extension passed
// to ExportTable and stored for the book.
CExportSettings CExportDialog::Settings() const {
  CExportSettings settings;
  settings.folder = ControlText(kFolderId).trimmed().toStdString();
  settings.name = ControlText(kNameId).trimmed().toStdString();
  settings.extension = ControlAs<QComboBox>(kExtensionId)->currentText().trimmed().toStdString();
  settings.decimalComma = IsChecked(kDecimalCommaId);
  return settings;
}

void CExportDialog::ChooseFolder() {
  // The folder choice starts at the folder given, else the working folder.
  if (const auto folder = ::ChooseFolder(this, Settings().folder))
    SetControlText(kFolderId, QString::fromStdString(*folder));
}

int CExportDialog::Export() {
  // The range starts at 0..1 because the total is unknown until the step callback supplies it.
  QProgressDialog progress(QStringLiteral("Dateiexport ..."), QStringLiteral("Abbrechen"), 0, 1, this);
  progress.setWindowModality(Qt::WindowModal);
  // The progress window appears only once the export has run for half a second, so short exports
  // show no window.
  progress.setMinimumDuration(500);
  // ExportTable reports each step: with total 200 and done 50 the bar stands at a quarter.
  // processEvents lets the cancel button be pressed mid-run, and a false return tells the export
  // to stop.
  const auto step = [&progress](std::size_t done, std::size_t total) {
    progress.setMaximum(static_cast<int>(total));
    progress.setValue(static_cast<int>(done));
    QCoreApplication::processEvents();
    return !progress.wasCanceled();
  };
  const int written = ExportTable(table_, Settings(), step);
  progress.reset();
  // Only a nonzero result stores the settings, so a cancelled or failed export leaves the stored
  // choices as they were.
  if (written) Remember();
  return written;
}

// Copies the current form into the book's mask data and then stores the mask data in the book's
// database; RunGuarded wraps the store.
void CExportDialog::Remember() const {
  CMaskDataList* masks = BookMasks();
  if (!masks) return;
  SaveExportSettings(*masks, Settings());
  RunGuarded([&] { masks->Store(*BookData().Database(), BookData().CurrentBookId()); });
}

// Runs on every way out (the close button calls accept, the window's close button rejects), so the
// form's choices are kept even when nothing was exported.
void CExportDialog::done(int result) {
  Remember();
  CDialogBase::done(result);
}
