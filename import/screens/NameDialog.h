#pragma once

// "Speichern unter" (dialog 273): asks for a name. Its mode says what the
// name is for and how it is checked; the format names come first, the
// names of print templates, layouts and column headings are further modes
// of the same dialog. OK checks the name and stays open with the message
// of a name that cannot be given. UI thread only.

#include <QString>
#include <functional>
#include <string>

#include "ui/DialogBase.h"

inline constexpr int kNameDialogId = 273;

class CNameDialog : public CDialogBase {
  Q_OBJECT

 public:
  enum class EMode {
    NewFormatName,     // a new import format
    RenameFormatName,  // another name for the format shown
  };

  static constexpr int kNameId = 1022;
  static constexpr int kOkId = 1;
  static constexpr int kCancelId = 2;

  // The check of a name: 0 when it can be given, else the string id of the
  // message that says why not.
  using CNameCheck = std::function<int(const std::string& name)>;

  CNameDialog(EMode mode, const QString& name, CNameCheck check, QWidget* parent = nullptr);

  EMode Mode() const { return mode_; }
  QString Name() const;
  // OK: the name checked; a refused name shows its message and the dialog
  // stays open. Returns 1 when the dialog closed with the name.
  int TakeName();

 protected:
  void InitDialog() override;

 private:
  EMode mode_;
  CNameCheck check_;
};
