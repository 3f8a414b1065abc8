#pragma once

// The command line of the program:
//   pellwick [--dir FOLDER] [--quit-when-shown]
//   pellwick [--dir FOLDER] --bankdatei FILE [--format NAME]
//   pellwick --help | -h | --version
// --dir names the program folder (ini file, debug log, database by
// default); without it the folder the program was started in is used.
// --quit-when-shown closes the main window as soon as it is shown, for
// measuring the start.
// --bankdatei reads a bank file without the desktop and prints its bookings;
// --format names the stored import format (in the database of the program
// folder's ini file) to read it with instead of recognising its layout.

#include <string>
#include <vector>

struct CAppOptions {
  std::string directory;  // absolute
  bool quitWhenShown = false;
};

struct CAppOptionsRead {
  int ok = 0;
  CAppOptions options;  // valid when ok is 1
  std::string message;  // German text saying what is wrong when ok is 0
  bool showUsage = false;  // the failure is the command line's wording, so the usage helps
};

// arguments without the program name; workingDirectory is absolute.
CAppOptionsRead ReadAppOptions(const std::vector<std::string>& arguments, const std::string& workingDirectory);

// The bank file command and its options.
struct CBankFileCommand {
  std::string directory;  // absolute, as for the desktop
  std::string file;
  std::string formatName;  // empty: the layout is recognised
};

struct CBankFileCommandRead {
  int ok = 0;
  CBankFileCommand command;  // valid when ok is 1
  std::string message;       // German text saying what is wrong when ok is 0
};

// Whether the arguments (without the program name) ask for the bank file
// command, which runs before any window system is touched.
bool AsksForBankFile(const std::vector<std::string>& arguments);

// The command's options; the others are read as ReadAppOptions reads them.
CBankFileCommandRead ReadBankFileCommand(const std::vector<std::string>& arguments,
                                         const std::string& workingDirectory);

// The German usage text, the options one per line.
std::string UsageText();

// What the command line is answered with before any window system is
// touched: help, version, or a command line that cannot start the desktop.
// A command line that starts the desktop (or the bank file command) is not
// answered here.
struct CCommandLineAnswer {
  bool answered = false;
  int status = 0;
  std::string out;  // for standard output
  std::string err;  // for standard error
};

CCommandLineAnswer AnswerBeforeDesktop(const std::vector<std::string>& arguments,
                                       const std::string& workingDirectory);
