/*
 * Opens the Qt file and folder dialogs and splits the chosen paths into directory and file name.
 * With multiple selection the paths are kept in one static CChosenFiles. ChooseFile shows the
 * dialog only while that list is empty; otherwise it hands out the next kept path, so a caller
 * loops until the return value reaches 0.
 */
#include "ui/FileChoice.h"

#include <QDir>
#include <QFileDialog>
#include <filesystem>

namespace {

// "/data/in/a.csv" gives directory "/data/in" and file name "a.csv".
CChosenFile Split(const std::string& path) {
  const std::filesystem::path file(path);
  return {file.parent_path().string(), file.filename().string()};
}

// An empty directory starts the dialog in the process's working directory.
QString StartIn(const std::string& directory) {
  return directory.empty() ? QDir::currentPath() : QString::fromStdString(directory);
}

}  // namespace

void CChosenFiles::Keep(const std::vector<std::string>& paths) {
  paths_ = paths;
  next_ = 0;
}

int CChosenFiles::Next(CChosenFile& file) {
  // With three kept paths the first call returns 2 and the third returns 0. The third call also
  // clears the list, so Empty() is true again.
  file = Split(paths_[next_++]);
  const int remaining = static_cast<int>(paths_.size() - next_);
  if (remaining == 0) Keep({});
  return remaining;
}

CChosenFiles& ProcessChosenFiles() {
  static CChosenFiles files;
  return files;
}

std::optional<std::string> ChooseFolder(QWidget* parent, const std::string& startDirectory) {
  const QString folder = QFileDialog::getExistingDirectory(parent, "Select a folder:", StartIn(startDirectory));
  if (folder.isEmpty()) return std::nullopt;
  return folder.toStdString();
}

int ChooseFile(QWidget* parent, const std::string& extension, const std::string& directory, bool multiple,
               CChosenFile& chosen) {
  QStringList patterns;
  // "csv xml" becomes "*.csv *.xml"; runs of blanks are skipped.
  for (const QString& one : QString::fromStdString(extension).split(' ', Qt::SkipEmptyParts)) patterns << "*." + one;
  const QString filter = patterns.join(' ');
  if (!multiple) {
    const QString file = QFileDialog::getOpenFileName(parent, {}, StartIn(directory), filter);
    if (file.isEmpty()) return -1;
    chosen = Split(file.toStdString());
    return 0;
  }
  CChosenFiles& files = ProcessChosenFiles();
  // While files from an earlier selection remain, no dialog is shown and directory and extension
  // are ignored.
  if (files.Empty()) {
    std::vector<std::string> paths;
    for (const QString& file : QFileDialog::getOpenFileNames(parent, {}, StartIn(directory), filter))
      paths.push_back(file.toStdString());
    if (paths.empty()) return -1;
    files.Keep(paths);
  }
  return files.Next(chosen);
}
