/*
 * Runs CBookData's month handling on a seeded book file: moving the month range with a question
 * for each deleted month and a notice for each created one, keeping open-ended accounts and
 * contracts when end months are deleted, creating a range silently for an empty book, following
 * the calendar at start-up, month state from confirmations, and the month choice lists. The
 * fixture seeds the file, starts a CBookData on it and pins today to 15 March 2009 through a
 * scoped fixed clock. CScriptedMessages records the texts shown and answers questions in the
 * scripted order.
 */
#include <gtest/gtest.h>

#include "model/BookData.h"
#include "model/BookDataTestSupport.h"
#include "model/MonthChoice.h"
#include "model/MonthWindow.h"
#include "support/ScriptedMessages.h"

namespace {

constexpr int kJanuary2009 = 97;

class MonthsTest : public ::testing::Test {
 protected:
  std::unique_ptr<CBookData> StartWith(const CSeedBook& seed) {
    // The seeding database is a temporary that is destroyed at the end of this statement, so the
    // file is closed before CBookData opens it.
    SeedBook(*CreateDatabase(dir_.File("Pellwick.db")), seed);
    auto bookData = std::make_unique<CBookData>(dir_.Path().string());
    EXPECT_EQ(bookData->StartUp(), 1);
    return bookData;
  }
  // Reads the Monat table itself, which shows what was saved rather than what is held in memory.
  std::vector<int> StoredMonths(CBookData& bookData) {
    std::vector<int> ids;
    for (CResult r = bookData.Database()->Query("select MonatId from Monat order by MonatId;"); !r.AtEnd();
         r.MoveNext())
      ids.push_back(r.Int("MonatId"));
    return ids;
  }

  CTemporaryDirectory dir_;
  CFixedClock clock_{CDate::FromYmd(2009, 3, 15)};
  CScopedClock installedClock_{clock_};
};

// The tests pair string 121 with a month that is deleted and string 122 with one that is created,
// each filled with the month's label.
std::string Deleting(int monthId) { return StringTableMessage(121, MonthLabel(monthId)); }
std::string Creating(int monthId) { return StringTableMessage(122, MonthLabel(monthId)); }

TEST_F(MonthsTest, MovingTheRangeAsksPerDeletionAndStopsAtTheFirstNo) {
  const int jan = kJanuary2009, mar = jan + 2, jun = jan + 5, aug = jan + 7;
  auto bookData =
      StartWith({.firstExist = jan, .lastExist = jun, .firstLoad = jan, .lastLoad = jun, .aktMonat = mar});
  {
    CScriptedMessages messages;
    messages.Answer({kAnswerYes, kAnswerNo});
    // Yes deletes January and No on February stops the move. The call returns 0 and creates no
    // month; January is only marked in memory, so all six rows are still stored.
    EXPECT_EQ(bookData->SetRange(mar, aug), 0);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{Deleting(jan), Deleting(jan + 1)}));
  }
  EXPECT_TRUE(bookData->Months()->FindMonth(jan)->IsDeleted());
  EXPECT_FALSE(bookData->Months()->FindMonth(jan + 1)->IsDeleted());
  EXPECT_EQ(bookData->Months()->FindMonth(aug), nullptr);
  EXPECT_EQ(StoredMonths(*bookData).size(), 6u);

  // Asked again, only February is left to confirm; January goes with it.
  CScriptedMessages messages;
  messages.Answer(kAnswerYes);
  EXPECT_EQ(bookData->SetRange(mar, aug), 1);
  // January is not asked about again. After the deletions, June's successor and August are
  // announced.
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{Deleting(jan + 1), Creating(jun + 1), Creating(aug)}));
  EXPECT_EQ(StoredMonths(*bookData), (std::vector<int>{mar, mar + 1, mar + 2, jun, jun + 1, aug}));
  EXPECT_EQ(bookData->Book().FirstExistMonatId, mar);
  EXPECT_EQ(bookData->Book().LastExistMonatId, aug);
  EXPECT_FALSE(bookData->Accounts()->HasMonth(jan));
  CResult book = bookData->Database()->Query("select * from Haushaltsbuch;");
  // The save also writes the program and database versions into the book row.
  EXPECT_EQ(book.Text("ProgVers"), "1.200");
  EXPECT_EQ(book.Text("DBVers"), "20070908");
  EXPECT_EQ(book.Int("LastExistMonatId"), aug);
}

// Deleting months at either end of the book leaves the accounts and
// contracts that run on (last month 0) running on in every month that is
// left, whether those months were loaded or not.
TEST_F(MonthsTest, DeletingMonthsKeepsOpenEndedItemsInEveryMonthLeft) {
  const int jan = kJanuary2009, mar = jan + 2, apr = jan + 3, jun = jan + 5;
  struct CCase {
    const char* name;
    int firstLoad, first, last;
  };
  // Each case deletes two months, either January and February (range March to June) or May and
  // June (range January to April). firstLoad decides whether months outside the loaded window are
  // involved; the current month is kept inside that window by the max.
  for (const CCase& c : {CCase{"first months, loaded", jan, mar, jun}, CCase{"first months, unloaded", apr, mar, jun},
                         CCase{"last months, loaded", jan, jan, apr}, CCase{"last months, unloaded", mar, jan, apr}}) {
    SCOPED_TRACE(c.name);
    CTemporaryDirectory dir;
    {
      auto database = CreateDatabase(dir.File("Pellwick.db"));
      SeedBook(*database, {.firstExist = jan, .lastExist = jun, .firstLoad = c.firstLoad, .lastLoad = jun,
                           .aktMonat = std::max(c.firstLoad, mar)});
      // Every row is made open-ended before the range moves.
      database->Execute("update [Bestandsdaten] set LastMonatId = 0;");
      database->Execute("update [Vertrag] set LastMonat = 0;");
    }
    {
      CBookData bookData(dir.Path().string());
      ASSERT_EQ(bookData.StartUp(), 1);
      CScriptedMessages messages;
      messages.Answer({kAnswerYes, kAnswerYes});  // STRING 121 for each of the two months
      ASSERT_EQ(bookData.SetRange(c.first, c.last), 1);
    }
    // The file is opened again after the CBookData above has been destroyed, so only saved rows
    // are checked.
    auto database = CDatabase::Open(dir.File("Pellwick.db"));
    for (const char* sql : {"select MonatId, LastMonatId as last from [Bestandsdaten] order by MonatId;",
                            "select MonatId, LastMonat as last from [Vertrag] order by MonatId;"}) {
      std::vector<int> months;
      for (CResult row = database->Query(sql); !row.AtEnd(); row.MoveNext()) {
        months.push_back(row.Int("MonatId"));
        const int last = row.Int("last");
        // A row that is left must stay open-ended or end no earlier than the new last month.
        EXPECT_TRUE(last == 0 || last >= c.last) << sql << " month " << row.Int("MonatId") << " ends " << last;
      }
      std::vector<int> expected;
      for (int monthId = c.first; monthId <= c.last; ++monthId) expected.push_back(monthId);
      EXPECT_EQ(months, expected) << sql;
    }
  }
}

TEST_F(MonthsTest, ABookWithoutMonthsGetsItsRangeSilently) {
  auto bookData = StartWith({.aktMonat = kJanuary2009});
  CScriptedMessages messages;
  EXPECT_EQ(bookData->SetRange(kJanuary2009, kJanuary2009 + 9), 1);
  // A book without months gets all ten months, loaded and without any message.
  EXPECT_TRUE(messages.Shown().empty());
  EXPECT_EQ(bookData->Months()->Count(), 10);
  EXPECT_EQ(bookData->Book().LastLoadMonatId, kJanuary2009 + 9);
}

TEST_F(MonthsTest, CurrentMonthFollowsTheCalendarAndCreatesTheMonthsAhead) {
  const int sep2008 = kJanuary2009 - 4, feb = kJanuary2009 + 1, may = kJanuary2009 + 4;
  auto bookData = StartWith({.firstExist = sep2008, .lastExist = may, .firstLoad = sep2008, .lastLoad = may,
                             .aktMonat = feb, .aktMonatUser = 1, .anzAngelegt = 3});
  // Today is moved to 2 April 2009 after start-up, so CurrentMonthAtStart sees a new calendar
  // month. The current month moves from February to April, and with 3 months ahead the range end
  // goes from May to July, creating June and July.
  clock_.SetToday(CDate::FromYmd(2009, 4, 2));
  CScriptedMessages messages;
  EXPECT_EQ(bookData->CurrentMonthAtStart(), 1);
  const int apr = kJanuary2009 + 3;
  EXPECT_EQ(bookData->Book().AktMonatId, apr);
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{Creating(may + 1), Creating(may + 2)}));
  EXPECT_EQ(StoredMonths(*bookData).back(), apr + 3);
  EXPECT_TRUE(bookData->Months()->FindMonth(apr + 3)->loaded);
}

TEST_F(MonthsTest, MonthStateFollowsTheConfirmations) {
  struct CCase {
    int confirmed, unconfirmed, state;
  };
  // The counts come from accounts only; entries and contracts stay empty.
  for (const CCase& c : {CCase{2, 2, kMonthClosed}, CCase{1, 2, kMonthEdited}, CCase{0, 2, kMonthInitialised},
                         CCase{0, 0, kMonthNotCreated}}) {
    CBestandsdatenList accounts;
    CVorgangList entries;
    CVertragList contracts;
    for (int i = 0; i < c.confirmed + c.unconfirmed; ++i) {
      CBestandsdaten& account = accounts.AppendNew();
      account.MonatId = 5;
      account.PostenId = i + 1;
      account.Bestaetigt = i < c.confirmed ? 1 : 0;
    }
    CMonat month;
    month.MonatId = 5;
    month.UpdateStatistics({accounts, entries, contracts});
    EXPECT_EQ(month.state, c.state) << c.confirmed << "/" << c.unconfirmed;
    EXPECT_EQ(month.statistics.accounts.confirmed, c.confirmed);
  }
}

TEST_F(MonthsTest, MonthChoicesListLabelsAndReadBack) {
  const int jan = kJanuary2009;
  auto bookData = StartWith({.firstExist = jan, .lastExist = jan + 5, .firstLoad = jan, .lastLoad = jan + 5,
                             .aktMonat = jan + 2});
  // The current month is labelled with a leading '*'. A fresh choice has nothing selected and
  // reads back 0.
  CMonthChoice choice = FillMonthChoice(*bookData->Months(), jan + 1, jan + 3, jan + 2);
  EXPECT_EQ(choice.labels, (std::vector<std::string>{"Februar 2009", "*März 2009", "April 2009"}));
  EXPECT_EQ(ReadMonthChoice(choice), 0);
  SelectMonthChoice(choice, jan + 3);
  EXPECT_EQ(ReadMonthChoice(choice), jan + 3);
  // The list is refilled for the new bounds and its given selection is read back.
  CMonthChoice bis = RefillBisChoice(*bookData->Months(), jan + 4, jan + 5, jan + 5);
  EXPECT_EQ(bis.ids, (std::vector<int>{jan + 4, jan + 5}));
  EXPECT_EQ(ReadMonthChoice(bis), jan + 5);
  // FillEveryMonthChoice needs no book: it labels ids 1 to 3 by themselves, with id 1 as January
  // 2001, and reads back the selected id 2.
  CMonthChoice every = FillEveryMonthChoice(1, 3, 2);
  EXPECT_EQ(every.labels.front(), "Januar 2001");
  EXPECT_EQ(ReadMonthChoice(every), 2);
}

}  // namespace
