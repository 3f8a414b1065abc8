// The program: pellwick [--dir FOLDER] [--quit-when-shown]
//          or: pellwick [--dir FOLDER] --bankdatei FILE [--format NAME]
//          or: pellwick --help | -h | --version

#include <QDir>
#include <filesystem>
#include <iostream>
#include <memory>

#include "import/BankFileReport.h"
#include "model/Messages.h"
#include "model/Preselection.h"
#include "storage/PrivateFiles.h"
#include "ui/AppOptions.h"
#include "ui/MainWindow.h"
#include "ui/PellwickApp.h"
#include "ui/PellwickApplication.h"

namespace {

// For a measured start nobody answers the preselection of a first book: the
// suggestions are taken as preset.
class CPresetPreselection final : public IPreselectionChoice {
 public:
  bool Choose(std::vector<CPreselectionItem>&) override { return true; }
};

// Nobody answers messages either: each goes to standard error and gets the
// answer every question treats as "do not go on", so an unattended start
// never waits and never deletes anything.
class CUnattendedMessages final : public IMessageSink {
 public:
  int Show(MessageKind, const std::string& text, MessageButtons) override {
    std::cerr << text << '\n';
    return kAnswerOther;
  }
};

std::vector<std::string> Arguments(const QStringList& all) {
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
  return arguments;
}

// Reading a bank file needs no desktop: it runs before any application
// object, so no display and no platform plugin is touched.
int RunBankFileCommandLine(const std::vector<std::string>& arguments) {
  const CBankFileCommandRead read = ReadBankFileCommand(arguments, std::filesystem::current_path().string());
  if (!read.ok) {
    std::cerr << read.message << '\n';
    return 2;
  }
  return RunBankFileCommand(read.command.directory, read.command.file, read.command.formatName, std::cout,
                            std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  MakeNewFilesPrivate();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Help, version and a wrong command line are answered without a display.
  if (const CCommandLineAnswer answer = AnswerBeforeDesktop(arguments, std::filesystem::current_path().string());
      answer.answered) {
    std::cout << answer.out;
    std::cerr << answer.err;
    return answer.status;
  }
  if (AsksForBankFile(arguments)) return RunBankFileCommandLine(arguments);
  CPellwickApplication application(argc, argv);
  const CAppOptionsRead read =
      ReadAppOptions(Arguments(QCoreApplication::arguments()), QDir::currentPath().toStdString());
  if (!read.ok) {
    std::cerr << read.message << '\n';
    return 2;
  }
  const bool unattended = read.options.quitWhenShown;
  CPresetPreselection preset;
  CUnattendedMessages messages;
  IPreselectionChoice* preselection = unattended ? &preset : nullptr;
  CPellwickApp app(read.options, unattended ? &messages : nullptr);
  return app.Run([preselection] { return std::make_unique<CMainWindow>(preselection); });
}
