#pragma once
// Editing the import formats by hand (the format screen): the format
// "Standard" that keeps its name, the checks of a format name, a new format
// made from the one shown, and the recognition of a file's layout into a
// chosen format. User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

class CCsvTable;
class CFormatXML;
class CImportFormat;
class CImportFormatData;
class CImportRegel;

inline constexpr std::size_t kFormatNameLength = 80;

// The string-table ids of the name checks.
inline constexpr int kNoNameString = 125;
inline constexpr int kFormatNameTakenString = 136;

// Whether the name is "Standard" in any case: that format is neither
// renamed nor deleted.
bool IsStandardFormatName(std::string_view name);

// 0 when the name can be given, else the string id of the reason: 125 for
// an empty name (blanks only count as empty), 136 when a format not marked
// deleted has it. `unchanged` is the name of the format being renamed:
// keeping it is no clash.
int CheckFormatName(const CImportFormat& formats, const std::string& name, std::string_view unchanged = {});

// A new format with the next id, every setting of `model` and the name.
CImportFormatData& NewFormatFrom(CImportFormat& formats, const CImportFormatData& model, const std::string& name);

// A format laid down by hand keeps the fingerprint of the file's header
// line (sKopfzeile), so that the next statement with that header finds it:
// the nearest line above the first booking the format reads that holds
// texts alone (no date, no amount), at least two. A format that has a
// fingerprint, or reads no booking of the file, or a file without such a
// line, is left as it is. Returns whether the fingerprint was taken.
bool TakeHeaderOfFile(CImportFormatData& format, const CCsvTable& table);

// The first format, not marked deleted, whose header fingerprint is that
// of one of the file's first lines (where headers stand); null if none.
CImportFormatData* FindFormatByHeader(CImportFormat& formats, const CCsvTable& table);

// The texts of the sign lists: the "header_vorzeichen" entries in order.
std::vector<std::string> SignFormatTexts(const CFormatXML& names);

// Recognises the layout of the file into `format` (name, separator and file
// binding stay) and prepares the format's own account-information and
// balance rules, the account-information rule assigning mainAccountId.
// Returns 1 when recognised; 0 when not, after the recognition told the user
// why, with the format and the rules unchanged.
int AnalyseFileIntoFormat(const CCsvTable& table, const CFormatXML& names, CImportFormatData& format,
                          CImportRegel& rules, int mainAccountId);
