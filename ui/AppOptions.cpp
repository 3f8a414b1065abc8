/*
 * Parses the command line into the program folder and the quit-when-shown flag, resolving a
 * relative --dir against the working folder. AnswerBeforeDesktop decides before any window exists
 * whether the program answers at once (help, version or an error with exit code 2) or goes on. A
 * bank file call is parsed by ReadBankFileCommand, which takes out its own options and passes the
 * rest to ReadAppOptions, so both kinds of call check --dir the same way.
 */
#include "ui/AppOptions.h"

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "model/BookData.h"
#include "storage/StrFormat.h"

namespace {

CAppOptionsRead Failure(std::string message) { return {0, {}, std::move(message), false}; }

// Unlike Failure, this sets showUsage, so the usage text is appended to the message; it is used
// when the call itself is worded wrongly.
CAppOptionsRead WordingFailure(std::string message) { return {0, {}, std::move(message), true}; }

// Looks for an exact match anywhere among the arguments, including the word that follows --dir.
bool AsksFor(const std::vector<std::string>& arguments, std::initializer_list<std::string_view> names) {
  for (const std::string& argument : arguments)
    for (std::string_view name : names)
      if (argument == name) return true;
  return false;
}

}  // namespace

// A relative folder is joined to the working folder and normalized. With working folder /home/u,
// "--dir data/" gives "/home/u/data/", and the loop below strips the trailing slash to
// "/home/u/data"; "/" alone is kept. A later --dir replaces an earlier one.
CAppOptionsRead ReadAppOptions(const std::vector<std::string>& arguments, const std::string& workingDirectory) {
  CAppOptions options;
  options.directory = workingDirectory;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--quit-when-shown") {
      options.quitWhenShown = true;
    } else if (argument == "--dir") {
      // An empty word after --dir counts as missing, just like no word at all.
      if (i + 1 == arguments.size() || arguments[i + 1].empty())
        return WordingFailure("Nach --dir fehlt das Verzeichnis.");
      const std::filesystem::path folder(arguments[++i]);
      options.directory = (folder.is_absolute() ? folder : std::filesystem::path(workingDirectory) / folder)
                              .lexically_normal().string();
    } else {
      return WordingFailure(StrFormat("Unbekannte Option \"%s\".", argument));
    }
  }
  std::error_code error;
  // The error_code overload makes an unreadable or missing path yield false instead of throwing;
  // the usage text is left out, since the call was worded correctly.
  if (!std::filesystem::is_directory(options.directory, error))
    return Failure(StrFormat("Das Verzeichnis \"%s\" gibt es nicht.", options.directory));
  while (options.directory.size() > 1 && options.directory.back() == '/') options.directory.pop_back();
  return {1, options, {}, false};
}

std::string UsageText() {
  return "Aufruf: pellwick [--dir VERZEICHNIS] [--quit-when-shown]\n"
         "       pellwick [--dir VERZEICHNIS] --bankdatei DATEI [--format NAME]\n"
         "       pellwick --help | --version\n"
         "\n"
         "  --dir VERZEICHNIS   Programmverzeichnis mit ini-Datei, Debug-Log und (ohne andere Angabe)\n"
         "                      der Datenbank; ohne die Option das Verzeichnis, in dem das Programm\n"
         "                      gestartet wurde\n"
         "  --quit-when-shown   schließt das Hauptfenster, sobald es gezeigt ist (zum Messen des Starts)\n"
         "  --bankdatei DATEI   liest einen Kontoauszug (CSV, CAMT, ZIP, MT940) ohne Fenster und gibt seine Buchungen aus\n"
         "  --format NAME       liest die Bankdatei mit dem gespeicherten Importformat NAME, statt\n"
         "                      ihren Aufbau zu erkennen\n"
         "  -h, --help          zeigt diese Hilfe\n"
         "  --version           zeigt die Version\n";
}

CCommandLineAnswer AnswerBeforeDesktop(const std::vector<std::string>& arguments,
                                       const std::string& workingDirectory) {
  // Help is checked before version, and a bank file call returns an empty answer, so the caller
  // goes on and handles that call itself instead of having it parsed here.
  if (AsksFor(arguments, {"--help", "-h"})) return {true, 0, UsageText(), {}};
  if (AsksFor(arguments, {"--version"})) return {true, 0, StrFormat("Pellwick %s\n", kProgramVersion), {}};
  if (AsksForBankFile(arguments)) return {};
  const CAppOptionsRead read = ReadAppOptions(arguments, workingDirectory);
  if (read.ok) return {};
  std::string err = read.message;
  err.append("\n");
  if (read.showUsage) err.append(UsageText());
  return {true, 2, {}, err};
}

bool AsksForBankFile(const std::vector<std::string>& arguments) { return AsksFor(arguments, {"--bankdatei"}); }

CBankFileCommandRead ReadBankFileCommand(const std::vector<std::string>& arguments,
                                         const std::string& workingDirectory) {
  CBankFileCommand command;
  std::vector<std::string> others;
  // Each --bankdatei or --format takes the next word as its value, and a later one replaces an
  // earlier one; every other word is kept for ReadAppOptions, so --dir and --quit-when-shown are
  // accepted here too.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool file = argument == "--bankdatei";
    if (!file && argument != "--format") {
      others.push_back(argument);
      continue;
    }
    if (i + 1 == arguments.size() || arguments[i + 1].empty())
      return {0, {}, file ? "Nach --bankdatei fehlt die Datei." : "Nach --format fehlt der Name des Formats."};
    (file ? command.file : command.formatName) = arguments[++i];
  }
  // Catches a call that gave only --format, with no --bankdatei at all.
  if (command.file.empty()) return {0, {}, "Nach --bankdatei fehlt die Datei."};
  const CAppOptionsRead read = ReadAppOptions(others, workingDirectory);
  if (!read.ok) {
    std::string message = read.message;
    if (read.showUsage) message.append("\n").append(UsageText());
    return {0, {}, message};
  }
  command.directory = read.options.directory;
  return {1, command, {}};
}
