/*
 * Checks that the per-screen settings kept in a CMaskDataList reach the MaskData table and come
 * back by book id. Storing twice updates rather than duplicates, and a load replaces what the list
 * held. Another book loads empty, a long path with quotes survives whole, and a load that throws
 * leaves the list as it was.
 */
#include "StorageTestSupport.h"

#include "storage/Database.h"
#include "storage/DatabaseError.h"
#include "storage/MaskData.h"
#include "storage/Schema.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MaskDataTest : public ::testing::Test {
protected:
    // Each test gets a fresh database file in its own temporary folder. Members are built in
    // declaration order, so m_folder exists before CreateDatabase asks it for a file name.
    MaskDataTest() : m_database(CreateDatabase(m_folder.File("masken.db"))) {}

    CTempFolder m_folder;
    std::unique_ptr<CDatabase> m_database;
};

TEST_F(MaskDataTest, ScreenSettingsRoundTripPerBook)
{
    CMaskDataList masks;
    CMaskData& closing = masks.NewMask(105);
    EXPECT_EQ(closing.FirstFilterMonatId, 0);
    EXPECT_EQ(closing.LastImportFileName, "");
    closing.FirstFilterMonatId = 80;
    closing.GroupBy = 2;
    closing.LastImportFileName = "/home/jörg/Konto 2009.csv";
    masks.NewMask(114).AnzProgMonate = 12;
    masks.Store(*m_database, 1);
    masks.Store(*m_database, 1);  // the second store updates

    CMaskDataList loaded;
    loaded.NewMask(999);  // replaced by the load
    loaded.Load(*m_database, 1);
    // Two masks, not three: the 999 added beforehand is gone, and the double Store of 105 left a
    // single row.
    ASSERT_EQ(loaded.Count(), 2);
    ASSERT_NE(loaded.FindMask(105), nullptr);
    EXPECT_EQ(loaded.FindMask(105)->FirstFilterMonatId, 80);
    EXPECT_EQ(loaded.FindMask(105)->GroupBy, 2);
    EXPECT_EQ(loaded.FindMask(105)->LastImportFileName, "/home/jörg/Konto 2009.csv");
    EXPECT_EQ(loaded.FindMask(114)->AnzProgMonate, 12);
    EXPECT_EQ(loaded.FindMask(999), nullptr);

    loaded.Load(*m_database, 2);
    EXPECT_TRUE(loaded.IsEmpty());
}

// The import screen's path keeps every character, quotes included.
TEST_F(MaskDataTest, ImportPathIsStoredWhole)
{
    const std::string path = "/home/jörg/Bank's \"Auszüge\"/" + std::string(120, 'k') + "/Konto 2009.csv";
    CMaskDataList masks;
    masks.NewMask(284).LastImportFileName = path;
    masks.Store(*m_database, 1);

    CMaskDataList loaded;
    loaded.Load(*m_database, 1);
    EXPECT_EQ(loaded.FindMask(284)->LastImportFileName, path);
}

TEST_F(MaskDataTest, FailedLoadKeepsTheList)
{
    CMaskDataList masks;
    masks.NewMask(105);
    m_database->Execute("drop table MaskData;");
    EXPECT_THROW(masks.Load(*m_database, 1), CDatabaseError);
    EXPECT_NE(masks.FindMask(105), nullptr);
}

}  // namespace
