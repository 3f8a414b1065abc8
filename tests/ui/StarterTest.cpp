// The desktop starter ui/pellwick-start, run as a user would run it: a real
// shell, a program beside it (a stand-in that says where and how it ran)
// and a data folder in a home folder of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

class StarterTest : public ::testing::Test {
 protected:
  StarterTest() {
    fs::create_directories(temp_.Path() / "bin");
    fs::create_directories(temp_.Path() / "home");
    fs::copy_file(PELLWICK_STARTER, temp_.Path() / "bin" / "pellwick-start");
    WriteProgram(temp_.Path() / "bin" / "pellwick", "installiert");
  }

  // A program that writes its name, its working folder and its arguments.
  void WriteProgram(const fs::path& path, const std::string& name) const {
    temp_.Write(fs::relative(path, temp_.Path()).string(),
                "#!/bin/sh\necho \"" + name + " $PWD $*\" > \"$PELLWICK_TEST_OUT\"\n");
    fs::permissions(path, fs::perms::owner_all);
  }

  // Runs command in folder (relative to the temporary folder); returns what
  // the program wrote.
  std::string Run(const std::string& folder, const std::string& command) const {
    const std::string out = temp_.File("ausgabe.txt");
    fs::remove(out);
    const std::string line = "cd '" + temp_.File(folder) + "' && env -u XDG_DATA_HOME HOME='" +
                             temp_.File("home") + "' PELLWICK_TEST_OUT='" + out + "' " + command;
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
    std::string written = temp_.Read("ausgabe.txt");
    while (!written.empty() && written.back() == '\n') written.pop_back();
    return written;
  }

  fs::path DataFolder() const { return temp_.Path() / "home" / ".local" / "share" / "pellwick"; }

  CTemporaryDirectory temp_;
};

TEST_F(StarterTest, ItRunsTheProgramBesideItInAPrivateDataFolderHoweverItIsCalled) {
  const std::string data = DataFolder().string();
  const std::string expected = "installiert " + data + " --dir " + data + " --quit-when-shown";
  EXPECT_EQ(Run("bin", "./pellwick-start --quit-when-shown"), expected);
  EXPECT_EQ(fs::status(DataFolder()).permissions() & fs::perms::mask, fs::perms::owner_all);

  // A file of that name in the data folder is data, never a program to run.
  WriteProgram(DataFolder() / "pellwick", "untergeschoben");
  EXPECT_EQ(Run("bin", "./pellwick-start --quit-when-shown"), expected);
  EXPECT_EQ(Run(".", "bin/pellwick-start --quit-when-shown"), expected);
  fs::create_directory(temp_.Path() / "menue");
  fs::create_symlink("../bin/pellwick-start", temp_.Path() / "menue" / "pellwick");
  EXPECT_EQ(Run("menue", "./pellwick --quit-when-shown"), expected);
}

}  // namespace
