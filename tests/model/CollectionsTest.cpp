/*
 * Checks the model's in-memory lists against a database file: report rules keep to their book and
 * go on from the highest id, units are found by name, the forecast rewrites its rows without
 * deleted items, and a failed book save changes neither the file nor memory. The fixture creates a
 * fresh database in its own temporary directory for each test.
 */
#include <gtest/gtest.h>

#include "accounting/Einheit.h"
#include "forecast/Ausblick.h"
#include "model/BookData.h"
#include "model/BookDataTestSupport.h"
#include "monitoring/Report.h"
#include "storage/DatabaseError.h"

namespace {

class CollectionsTest : public ::testing::Test {
 protected:
  // The query must name its single result column n.
  int Count(const std::string& sql) { return database_->Query(sql).Int("n"); }

  CTemporaryDirectory dir_;
  // Members are initialised in declaration order, so dir_ exists before the database file is
  // created inside it.
  std::unique_ptr<CDatabase> database_ = CreateDatabase(dir_.File("Pellwick.db"));
};

TEST_F(CollectionsTest, BookListsKeepTheirBookAndContinueTheHighestId) {
  CReportList rules;
  rules.New(1).AnzTage = 7;
  rules.New(2);
  rules.Store(*database_, 1);
  CReportList otherBook;
  otherBook.New(3);
  otherBook.Store(*database_, 2);

  CReportList loaded;
  // LoadBook returns only the two rules of book 1; the rule stored for book 2 is not loaded.
  EXPECT_EQ(loaded.LoadBook(*database_, 1), 2);
  EXPECT_EQ(loaded.HighestId(), 4);  // ids 1 and 2 belong to the built-in rules
  EXPECT_EQ(loaded.FindId(3)->AnzTage, 7);
  // A marked rule stays in the list until Store, which removes its row and drops the count from 2
  // to 1.
  loaded.FindId(4)->MarkDeleted();
  loaded.Store(*database_, 1);
  EXPECT_EQ(loaded.Count(), 1);
  EXPECT_EQ(loaded.New(1).ReportId, 5);  // the deleted id is not given out again
  // One row is left for book 1 and one for book 2.
  EXPECT_EQ(Count("select count(*) as n from Report;"), 2);

  CEinheitList units;
  units.New().Bezeichnung = "Liter";
  EXPECT_EQ(units.FindByName("Liter")->EinheitId, 1);
  // The name lookup is case-sensitive.
  EXPECT_EQ(units.FindByName("liter"), nullptr);
}

TEST_F(CollectionsTest, TheForecastIsWrittenAnewWithoutItsDeletedItems) {
  CAusblickList forecast;
  CAusblick& gone = forecast.NewSpecialItem(4);
  const int keptId = forecast.NewSpecialItem(6).AusblickId;
  forecast.Store(*database_, 1);
  // The item is deleted after it was stored, so the second Store must remove a row that is already
  // in the table.
  forecast.DeleteItem(gone);
  forecast.Store(*database_, 1);
  EXPECT_EQ(forecast.Items().Count(), 1);
  EXPECT_EQ(Count("select count(*) as n from Ausblick;"), 1);

  CAusblickList loaded;
  EXPECT_EQ(loaded.Load(*database_, 1), 1);
  EXPECT_EQ(loaded.StoredItems().Find(0)->AusblickId, keptId);
  // The next id goes on from the highest loaded id.
  EXPECT_EQ(loaded.NewSpecialItem(4).AusblickId, keptId + 1);
}

TEST_F(CollectionsTest, AFailedSaveOfTheBookLeavesDatabaseAndMemoryAsTheyWere) {
  SeedBook(*database_, {.isCurrent = 1, .firstExist = 97, .lastExist = 98, .firstLoad = 97, .lastLoad = 98,
                        .aktMonat = 97});
  // The test database is closed so that CBookData is the only user of the file.
  database_.reset();
  CBookData bookData(dir_.Path().string());
  ASSERT_EQ(bookData.StartUp(), 1);
  bookData.Months()->FindMonth(98)->MarkDeleted();
  bookData.Book().Bezeichnung = "Urlaub";
  // The trigger aborts any delete of a Monat row, so the save fails after it has begun writing the
  // book.
  bookData.Database()->Execute(
      "create trigger NoMonth before delete on Monat begin select raise(abort, 'kein Monat'); end;");

  EXPECT_THROW(bookData.SaveCurrentBook(1), CDatabaseError);
  // Both months are still counted and the book keeps its old values.
  EXPECT_EQ(bookData.Months()->Count(), 2);
  EXPECT_TRUE(bookData.Book().ProgVers.empty());
  CResult book = bookData.Database()->Query("select * from Haushaltsbuch;");
  EXPECT_EQ(book.Text("Bezeichnung"), "Buch1");
  EXPECT_TRUE(book.Text("ProgVers").empty());
}

}  // namespace
