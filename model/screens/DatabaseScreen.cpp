/*
 * A dialog that edits the database file name and directory kept in the program directory's
 * settings. InitDialog shows the stored values and, if they could not be used, the message saying
 * why. "Dateiauswahl" splits a chosen file into name and folder. "In Ini-Datei speichern" writes
 * through Save and closes only on success, while "Zurück" closes without writing.
 */
#include "model/screens/DatabaseScreen.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "model/Messages.h"
#include "ui/EditExt.h"

namespace {

// The message number ErrorString shows when the name is blank.
constexpr int kNoNameString = 125;

// The limits come from kMaxDatabaseNameCharacters and kMaxDatabasePathCharacters, converted to int
// for the descriptor.
constexpr std::array<CControlDescriptor, 3> kDatabaseControls = {{
    {CDatabaseScreen::kNameId, ControlKind::Edit, FieldType::Text, int(kMaxDatabaseNameCharacters),
     "Dateiname der Datenbank", 11901},
    {CDatabaseScreen::kDirectoryId, ControlKind::Edit, FieldType::Text, int(kMaxDatabasePathCharacters),
     "Verzeichnis der Datenbank", 11902},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

}  // namespace

CDatabaseScreen::CDatabaseScreen(CProgramDirectory programDirectory, QWidget* parent)
    : CDialogBase(kDatabaseScreenId, parent), programDirectory_(std::move(programDirectory)) {
  setWindowTitle("Datenbank");
  resize(470, 200);
  auto* frame = new QGroupBox(this);
  frame->setGeometry(10, 8, 450, 100);
  auto* nameLabel = new QLabel("Datenbankname", this);
  nameLabel->setGeometry(22, 24, 150, 24);
  auto* name = new CEditExt(this);
  name->setGeometry(176, 24, 270, 24);
  RegisterLabelled(kNameId, name, nameLabel);
  auto* directoryLabel = new QLabel("Datenbankverzeichnis", this);
  directoryLabel->setGeometry(22, 62, 150, 24);
  auto* directory = new CEditExt(this);
  directory->setGeometry(176, 62, 270, 24);
  RegisterLabelled(kDirectoryId, directory, directoryLabel);
  const std::pair<int, const char*> buttons[] = {
      {kChooseFileId, "Dateiauswahl"}, {kBackId, "Zurück"}, {kSaveId, "In Ini-Datei speichern"}};
  int left = 10;
  for (const auto& [id, text] : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    // The save button is 160 wide and the others 100, so the buttons start at 10, 120 and 230.
    button->setGeometry(left, 120, id == kSaveId ? 160 : 100, 30);
    button->setAutoDefault(false);
    RegisterControl(id, button);
    left += id == kSaveId ? 170 : 110;
  }
  CreateHelpButton()->setGeometry(10, 160, 100, 30);
  connect(ControlAs<QPushButton>(kChooseFileId), &QPushButton::clicked, this, &CDatabaseScreen::ChooseFile);
  connect(ControlAs<QPushButton>(kBackId), &QPushButton::clicked, this, &QDialog::reject);
  connect(ControlAs<QPushButton>(kSaveId), &QPushButton::clicked, this, [this] {
    if (Save()) accept();
  });
}

void CDatabaseScreen::InitDialog() {
  BindControls(kDatabaseControls);
  // Values the start could not use are shown with the message saying why.
  const CSettingsRead read = programDirectory_.ReadDatabaseSettings();
  SetControlText(kNameId, QString::fromStdString(read.settings.name));
  SetControlText(kDirectoryId, QString::fromStdString(read.settings.path));
  if (!read.ok) WarningText(read.message);
}

void CDatabaseScreen::ChooseFile() {
  // The dialog starts in the program directory and returns an empty string when cancelled, which
  // leaves the fields as they were.
  const QString chosen = QFileDialog::getOpenFileName(this, "Dateiauswahl", QString::fromStdString(programDirectory_.Directory()),
                                                      QString(), nullptr, QFileDialog::ReadOnly);
  if (!chosen.isEmpty()) TakeChosenFile(chosen);
}

void CDatabaseScreen::TakeChosenFile(const QString& path) {
  const QFileInfo file(path);
  SetControlText(kNameId, file.fileName());
  QString folder = file.absolutePath();
  // The directory always ends in '/', so a file "x.db" in folder "/d" gives name "x.db" and
  // directory "/d/".
  if (!folder.endsWith('/')) folder += '/';
  SetControlText(kDirectoryId, folder);
}

bool CDatabaseScreen::Save() {
  // The name is trimmed but the directory is kept as typed.
  const CDatabaseSettings settings{ControlText(kNameId).trimmed().toStdString(), ControlText(kDirectoryId).toStdString()};
  if (settings.name.empty()) {
    ErrorString(kNoNameString);
    return false;
  }
  std::string message;
  // On failure WriteDatabaseSettings fills `message`, which is shown, and the dialog stays open.
  if (!programDirectory_.WriteDatabaseSettings(settings, message)) {
    ErrorText(message);
    return false;
  }
  return true;
}
