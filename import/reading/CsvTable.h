#pragma once
// CCsvTable: one bank file as a table of cells. Lines are kept in file
// order with their 1-based line numbers; a cell is absent or a text (UTF-8).
//
// How a file becomes lines and cells:
// - The bytes are decoded per file (see DecodeBankFileText); a line ends in
//   LF, CRLF or a CR alone. Lines have no length limit.
// - Cells are divided by the separator. Between double quotes the separator
//   belongs to the cell, "" inside quotes is one quote, and the quotes
//   themselves are not part of the text.
// - A line that ends inside quotes continues on the next physical line,
//   joined by one blank; the joined text is one line with one line number.
//   A quote that is never closed up to the end of the file cannot swallow
//   the lines after it: its physical line is read alone, its quotes taken
//   as stray characters that protect nothing, and the line keeps a problem
//   text saying so.
// - An empty cell before a separator is absent; the last cell of a line is
//   always there, possibly empty. A blank line has one empty cell.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CCsvLine {
  int number = 0;
  std::vector<std::optional<std::string>> cells;
  // Why the cells of the line may be wrong (German); empty when sound.
  std::string problem;
};

// What reading a file found; every value but Ok leaves the table empty.
enum class ECsvRead { Ok, NoPath, NotFound, Empty, NotText };

class CCsvTable {
 public:
  // Reads the file. The separator is a character code; codes outside 1 to
  // 127 divide nothing (every line is one cell).
  ECsvRead Read(const std::string& path, int separator);
  // The same with the file's bytes read already (nothing: the file was not
  // found); `path` gives the table its name and folder.
  ECsvRead ReadBytes(const std::string& path, std::optional<std::string_view> bytes, int separator);
  // Fills the table from UTF-8 text, as Read does after decoding.
  void ReadText(std::string_view text, int separator);

  // The text of the cell with the 0-based index in line `lineNumber`;
  // null when the line does not exist, the index is past the line's cells
  // or the cell is absent. The pointer lives as long as the table.
  const std::string* Cell(int lineNumber, int index) const;
  // Whether the cell exists and is not empty.
  bool CellPresent(int lineNumber, int index) const;

  int LineCount() const { return static_cast<int>(lines_.size()); }
  // The largest number of cells of any line.
  int MaxCellCount() const { return maxCells_; }
  const std::vector<CCsvLine>& Lines() const { return lines_; }
  // REQUIRES: 1 <= lineNumber <= LineCount().
  const CCsvLine& Line(int lineNumber) const { return lines_[lineNumber - 1]; }
  // Name with extension, and the folder, of the file read.
  const std::string& FileName() const { return fileName_; }
  const std::string& Folder() const { return folder_; }
  int Separator() const { return separator_; }

 private:
  void Clear();

  std::string fileName_;
  std::string folder_;
  int separator_ = 0;
  std::vector<CCsvLine> lines_;
  int maxCells_ = 0;
};

// Reads the whole file into `bytes`: Ok, NoPath for an empty path, NotFound
// when it is no file or cannot be read.
ECsvRead ReadFileBytes(const std::string& path, std::string& bytes);

// What the bank wrote on the line, whatever separator or quoting it was
// read with: a stable hash (16 hexadecimal digits) of the letters and digits
// of its cells in order.
std::string LineFingerprint(const CCsvLine& line);

// The number of cells most of the given lines have (the smaller on a tie;
// 0 for no lines). A booking with more has a separator inside an unquoted
// text, and every cell after it is shifted.
int UsualCellCount(const CCsvTable& table, const std::vector<int>& lineNumbers);

// Whether the line has more than `count` cells with text in one past them;
// a trailing separator more than the other lines is no field too many.
bool HasFieldsBeyond(const CCsvLine& line, int count);
