#pragma once
// Print templates over a real database file in a temporary folder: book 1,
// prepared afresh from what is stored whenever a test asks for it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "print/PrintTemplates.h"
#include "storage/Result.h"
#include "storage/Schema.h"
#include "support/TemporaryDirectory.h"

inline constexpr int kBook = 1;

class PrintTemplatesFixture : public ::testing::Test {
 protected:
  // A new CPrintTemplates prepared from the database, as a print job makes it.
  std::unique_ptr<CPrintTemplates> Prepared(int druckId) {
    auto templates = std::make_unique<CPrintTemplates>();
    templates->Prepare(*database_, kBook, druckId);
    return templates;
  }

  int Count(const std::string& table, const std::string& where = "1 = 1") {
    return database_->Query("select count(*) as n from [" + table + "] where " + where + ";").Int("n");
  }

  static std::vector<std::string> Headings(const std::vector<CSpalten*>& columns) {
    std::vector<std::string> headings;
    for (const CSpalten* column : columns) headings.push_back(column->Heading());
    return headings;
  }
  static std::vector<int> Variables(const std::vector<CSpalten*>& columns) {
    std::vector<int> variables;
    for (const CSpalten* column : columns) variables.push_back(column->SpaltenId);
    return variables;
  }

  CTemporaryDirectory dir_;
  std::unique_ptr<CDatabase> database_ = CreateDatabase(dir_.File("Pellwick.db"));
};
