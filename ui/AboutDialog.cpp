/*
 * Builds the info window with every control at a fixed position and fills it in InitDialog, which
 * must run after construction. ReadAboutInfo always supplies the version; the database folder and
 * the creation date of the database file are added only when book data exists and the database can
 * be located, and stay empty otherwise.
 */
#include "ui/AboutDialog.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "model/BookData.h"
#include "model/DatabaseLocation.h"
#include "storage/StrFormat.h"
#include "ui/EditExt.h"
#include "ui/Icons.h"

namespace {

// These help topics are the ones the usability test requires to have a text; the version label has
// no entry and is only registered in the constructor.
constexpr std::array<CControlDescriptor, 5> kAboutControls = {{
    {CAboutDialog::kDirectoryId, ControlKind::ReadOnlyEdit, FieldType::Text, 200, nullptr, 13001},
    {CAboutDialog::kCreatedId, ControlKind::ReadOnlyEdit, FieldType::Text, 10, nullptr, 13002},
    {CAboutDialog::kOkId, ControlKind::Button, FieldType::Text, 0, nullptr, 13003},
    {kHelpButtonId, ControlKind::Button, FieldType::Text, 0, "Hilfe zu diesem Fenster", 13004},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// The creation date of the file, where the file system records one.
std::string CreationDate(const std::string& path) {
  // birthTime() is invalid where the file system records no creation time, and the date is then
  // left empty rather than shown wrong.
  const QDateTime born = QFileInfo(QString::fromStdString(path)).birthTime();
  if (!born.isValid()) return {};
  const QDate day = born.date();
  return StrFormat("%02d.%02d.%04d", day.day(), day.month(), day.year());
}

QLabel* PlacedLabel(const QString& text, const QRect& where, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(where);
  return label;
}

}  // namespace

// Returns early with only the version when no book data exists or locating the database fails, so
// the window still opens in both cases.
CAboutInfo ReadAboutInfo() {
  CAboutInfo info{StrFormat("Version %s", kProgramVersion), {}, {}};
  if (!HasBookData()) return info;
  const CLocationRead located = CProgramDirectory(BookData().ProgramDirectory()).LocateDatabase();
  if (!located.ok) return info;
  info.databaseDirectory = located.location.directory;
  info.createdOn = CreationDate(located.location.fullPath);
  return info;
}

CAboutDialog::CAboutDialog(QWidget* parent) : CDialogBase(kAboutDialogId, parent) {
  setWindowTitle("Info über Pellwick");
  // Controls are placed so the left, right and bottom margins are all 14 pixels in this 420 by 188
  // window, which the usability test checks.
  resize(420, 188);
  auto* icon = new QLabel(this);
  icon->setPixmap(ProgramIcon().pixmap(32, 32));
  icon->setGeometry(14, 14, 32, 32);
  QLabel* name = PlacedLabel("Pellwick", QRect(60, 12, 200, 22), this);
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  RegisterControl(kVersionId, PlacedLabel("Versionsdatum", QRect(60, 34, 200, 20), this));
  QLabel* directoryLabel = PlacedLabel("Datenbankverzeichnis:", QRect(14, 66, 150, 22), this);
  auto* directory = new CEditExt(this);
  directory->setGeometry(166, 66, 240, 24);
  // Both read-only fields are registered together with their labels, since the usability test
  // requires every input to have a name.
  RegisterLabelled(kDirectoryId, directory, directoryLabel);
  QLabel* createdLabel = PlacedLabel("erstellt am:", QRect(14, 98, 150, 22), this);
  auto* created = new CEditExt(this);
  created->setGeometry(166, 98, 100, 24);
  RegisterLabelled(kCreatedId, created, createdLabel);
  auto* ok = new QPushButton("OK", this);
  ok->setGeometry(226, 146, 86, 28);
  ok->setDefault(true);
  RegisterControl(kOkId, ok);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  CreateHelpButton()->setGeometry(320, 146, 86, 28);
}

void CAboutDialog::InitDialog() {
  // The descriptors are bound before any text is set, so the field texts go into controls that are
  // already bound.
  BindControls(kAboutControls);
  const CAboutInfo info = ReadAboutInfo();
  SetControlText(kVersionId, QString::fromStdString(info.version));
  SetControlText(kDirectoryId, QString::fromStdString(info.databaseDirectory));
  SetControlText(kCreatedId, QString::fromStdString(info.createdOn));
}
