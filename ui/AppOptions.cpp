#include "ui/AppOptions.h"

#include <filesystem>

#include "storage/StrFormat.h"

namespace {

CAppOptionsRead Failure(std::string message) { return {0, {}, std::move(message)}; }

}  // namespace

CAppOptionsRead ReadAppOptions(const std::vector<std::string>& arguments, const std::string& workingDirectory) {
  CAppOptions options;
  options.directory = workingDirectory;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--quit-when-shown") {
      options.quitWhenShown = true;
    } else if (argument == "--dir") {
      if (i + 1 == arguments.size() || arguments[i + 1].empty())
        return Failure("Nach --dir fehlt das Verzeichnis.");
      const std::filesystem::path folder(arguments[++i]);
      options.directory = (folder.is_absolute() ? folder : std::filesystem::path(workingDirectory) / folder)
                              .lexically_normal().string();
    } else {
      return Failure(StrFormat("Unbekannte Option \"%s\". Aufruf: pellwick [--dir VERZEICHNIS] [--quit-when-shown] "
                               "oder pellwick [--dir VERZEICHNIS] --bankdatei DATEI [--format NAME]",
                               argument));
    }
  }
  std::error_code error;
  if (!std::filesystem::is_directory(options.directory, error))
    return Failure(StrFormat("Das Verzeichnis \"%s\" gibt es nicht.", options.directory));
  while (options.directory.size() > 1 && options.directory.back() == '/') options.directory.pop_back();
  return {1, options, {}};
}

bool AsksForBankFile(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    if (argument == "--bankdatei") return true;
  return false;
}

CBankFileCommandRead ReadBankFileCommand(const std::vector<std::string>& arguments,
                                         const std::string& workingDirectory) {
  CBankFileCommand command;
  std::vector<std::string> others;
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
  if (command.file.empty()) return {0, {}, "Nach --bankdatei fehlt die Datei."};
  const CAppOptionsRead read = ReadAppOptions(others, workingDirectory);
  if (!read.ok) return {0, {}, read.message};
  command.directory = read.options.directory;
  return {1, command, {}};
}
