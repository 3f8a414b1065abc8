#pragma once

// "Speichern unter" (dialog 273): asks for a name. Its mode says what the
// name is for: a new or another name of an import format, the name of a
// new print template or page layout, or the heading of a printed column.
// OK checks the name and stays open with the message of a name that cannot
// be given. Shared by the import and the print screens. UI thread only.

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
    NewTemplateName,   // a copy of the current print template
    NewLayoutName,     // a copy of the page layout
    ColumnHeading,     // the heading a printed column prints under
  };

  static constexpr int kNameId = 1022;
  static constexpr int kOkId = 1;
  static constexpr int kCancelId = 2;

  // The check of a name: 0 when it can be given, else the string id of the
  // message that says why not.
  using CNameCheck = std::function<int(const std::string& name)>;

  // For a column heading, catalogueHeading names the column in the text
  // above the edit; the edit starts with name.
  CNameDialog(EMode mode, const QString& name, CNameCheck check, QWidget* parent = nullptr,
              const QString& catalogueHeading = {});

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
