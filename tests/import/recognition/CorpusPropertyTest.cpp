// Every statement of the corpus changed the way the next statements of the
// same bank differ from it: cut into two overlapping halves, with only its
// credits, with only its debits, with its bookings in reverse order, with a
// line carrying a field too many or too few. Statements are cut by their
// records, so a quoted text over several physical lines stays whole. Each variant is read with the same format
// (the one recognised for it, or the earlier one its header names), every
// booking it holds keeps the identity and the amount the whole statement
// gave it, and the halves together hold every booking once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "import/ImportFormat.h"
#include "import/reading/ImportFileParser.h"
#include "import/recognition/FormatAnalysis.h"
#include "support/ScriptedMessages.h"
#include "tests/import/CorpusText.h"
#include "tests/import/recognition/RecognitionTestSupport.h"

namespace {

const std::string kCorpus = std::string(PELLWICK_IMPORT_DATA) + "/banks";

using CBookings = std::map<std::pair<std::string, int>, long long>;  // identity, occurrence -> cents

long long CentsOf(double amount) { return std::llround(amount * 100.0); }

class CorpusPropertyTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    const std::string text = DecodedText(kCorpus + "/" + GetParam() + ".csv");
    table_.ReadText(text, ';');
    CFormatAnalysis analysis(ShippedHeaderNames(), nullptr);
    ASSERT_EQ(analysis.Recognise(table_, format_), 1);
    lines_ = StatementRecords(text);
    for (const auto& record : CImportFileParser(table_, format_, 1).Parse()) {
      if (record->kind != kImportKindEntry) continue;
      bookingLines_.push_back(record->lineNumber);
      amountOfLine_[record->lineNumber] = record->amountRead ? CentsOf(record->amount) : 0;
      whole_[{record->identity, record->occurrence}] = CentsOf(record->amount);
      if (record->readProblem.empty()) soundLines_.insert(record->lineNumber);
    }
    ASSERT_FALSE(bookingLines_.empty());
  }

  // Whether the records found are the reader's lines, so that they can be
  // cut and moved.
  bool LinesCanBeCut() const { return static_cast<int>(lines_.size()) == table_.LineCount(); }

  // The statement with the lines above and below the bookings, and the
  // given booking lines in the given order.
  std::string Variant(const std::vector<int>& bookings) const {
    std::string text;
    const int first = bookingLines_.front();
    const int last = bookingLines_.back();
    for (int line = 1; line < first; ++line) text += lines_[line - 1] + "\n";
    for (const int line : bookings) text += lines_[line - 1] + "\n";
    for (int line = last + 1; line <= static_cast<int>(lines_.size()); ++line) text += lines_[line - 1] + "\n";
    return text;
  }

  // The variant read as the import reads the next statement: recognised on
  // its own, it must be the same layout; its bookings are returned.
  CBookings Read(const std::string& text, const std::string& what) {
    CCsvTable table;
    table.ReadText(text, ';');
    CImportFormatData recognised;
    CFormatAnalysis analysis(ShippedHeaderNames(), nullptr);
    EXPECT_EQ(analysis.Recognise(table, recognised), 1) << what;
    EXPECT_TRUE(format_.SameLayoutAs(recognised)) << what;
    CBookings bookings;
    for (const auto& record : CImportFileParser(table, format_, 1).Parse()) {
      if (record->kind != kImportKindEntry) continue;
      const std::pair<std::string, int> key{record->identity, record->occurrence};
      EXPECT_EQ(bookings.count(key), 0u) << what << ": line " << record->lineNumber << " twice";
      bookings[key] = CentsOf(record->amount);
    }
    return bookings;
  }

  // The booking line in the middle of those read whole.
  int MiddleSoundLine() const {
    std::vector<int> sound;
    for (const int line : bookingLines_)
      if (soundLines_.contains(line)) sound.push_back(line);
    return sound.empty() ? bookingLines_[bookingLines_.size() / 2] : sound[sound.size() / 2];
  }

  // The booking the variant read from its line `line`; null if none.
  const CImportRecord* RecordOfLine(const std::string& text, int line) {
    CCsvTable table;
    table.ReadText(text, ';');
    kept_ = CImportFileParser(table, format_, 1).Parse();
    for (const auto& record : kept_)
      if (record->kind == kImportKindEntry && record->lineNumber == line) return record.get();
    return nullptr;
  }

  // Every booking of the variant is one of the whole statement, with the
  // whole statement's amount.
  void ExpectPartOfWhole(const CBookings& bookings, const std::string& what) const {
    for (const auto& [key, cents] : bookings) {
      const auto found = whole_.find(key);
      ASSERT_NE(found, whole_.end()) << what << ": a booking the statement does not hold";
      EXPECT_EQ(cents, found->second) << what;
    }
  }

  std::vector<int> Lines(bool credits, bool debits) const {
    std::vector<int> chosen;
    for (const int line : bookingLines_) {
      const long long cents = amountOfLine_.at(line);
      if ((cents > 0 && credits) || (cents < 0 && debits)) chosen.push_back(line);
    }
    return chosen;
  }

  CScriptedMessages messages_;
  CCsvTable table_;
  CImportFormatData format_;
  std::vector<std::string> lines_;
  std::vector<int> bookingLines_;
  std::map<int, long long> amountOfLine_;
  CBookings whole_;
  std::set<int> soundLines_;
  CTmpFileImport::COwned kept_;
};

TEST_P(CorpusPropertyTest, OverlappingHalvesHoldEveryBookingOnce) {
  if (!LinesCanBeCut() || bookingLines_.size() < 3) GTEST_SKIP() << "lines cannot be cut";
  const std::size_t count = bookingLines_.size();
  const std::size_t cut = (count * 2 + 2) / 3;
  const std::vector<int> first(bookingLines_.begin(), bookingLines_.begin() + static_cast<long>(cut));
  const std::vector<int> second(bookingLines_.end() - static_cast<long>(cut), bookingLines_.end());
  const CBookings one = Read(Variant(first), "erste Hälfte");
  const CBookings two = Read(Variant(second), "zweite Hälfte");
  ExpectPartOfWhole(one, "erste Hälfte");
  ExpectPartOfWhole(two, "zweite Hälfte");
  CBookings both = one;
  both.insert(two.begin(), two.end());
  EXPECT_EQ(both, whole_);
}

TEST_P(CorpusPropertyTest, OnlyCreditsOnlyDebitsAndReverseOrderAreTheSameLayout) {
  if (!LinesCanBeCut()) GTEST_SKIP() << "lines cannot be cut";
  const std::vector<int> credits = Lines(true, false);
  const std::vector<int> debits = Lines(false, true);
  if (credits.size() >= 2) ExpectPartOfWhole(Read(Variant(credits), "nur Gutschriften"), "nur Gutschriften");
  if (debits.size() >= 2) ExpectPartOfWhole(Read(Variant(debits), "nur Lastschriften"), "nur Lastschriften");
  std::vector<int> reversed(bookingLines_.rbegin(), bookingLines_.rend());
  EXPECT_EQ(Read(Variant(reversed), "umgekehrt"), whole_);
}

// A field too many or too few in one line loses neither the file nor
// another booking, and that line gives the bank's amount or none with its
// reason, never another cell's number.
TEST_P(CorpusPropertyTest, ALineWithAFieldTooManyOrTooFewKeepsTheOthers) {
  if (!LinesCanBeCut() || bookingLines_.size() < 3) GTEST_SKIP() << "lines cannot be cut";
  const int damaged = MiddleSoundLine();
  const std::string sound = lines_[damaged - 1];
  for (const std::string& changed : {sound + ";zu viel", WithoutLastField(sound)}) {
    const std::string what = changed.size() > sound.size() ? "Feld zu viel" : "Feld zu wenig";
    lines_[damaged - 1] = changed;
    const CBookings read = Read(Variant(bookingLines_), what);
    EXPECT_EQ(read.size(), whole_.size()) << what;
    long long agreeing = 0;
    for (const auto& [key, cents] : read) {
      const auto found = whole_.find(key);
      if (found != whole_.end() && found->second == cents) ++agreeing;
    }
    EXPECT_GE(agreeing, static_cast<long long>(whole_.size()) - 1) << what;
    const CImportRecord* record = RecordOfLine(Variant(bookingLines_), damaged);
    ASSERT_NE(record, nullptr) << what;
    if (record->readProblem.empty()) EXPECT_EQ(CentsOf(record->amount), amountOfLine_.at(damaged)) << what;
    else EXPECT_EQ(record->amount, 0.0) << what << ": " << record->readProblem;
  }
}

INSTANTIATE_TEST_SUITE_P(Statements, CorpusPropertyTest, ::testing::ValuesIn(CorpusStatementNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
