/*
 * Turns a record's bound field table into SQL texts and runs them on a CDatabase. Fields binds a
 * caller-supplied book id first and then the record's own members, and every key condition and
 * statement is built from such a table. Store picks delete, update or insert. m_knownInDatabase is
 * set by ReadRow and left true by every store that does not delete, and it lets a later store skip
 * the select.
 */
#include "storage/Record.h"

#include "storage/Database.h"
#include "storage/Format.h"
#include "storage/Result.h"
#include "storage/StrFormat.h"

#include <stdexcept>
#include <type_traits>
#include <variant>

// The argument is ignored. The default key is the list position, so sorting by it keeps the list
// order.
double CRecord::SortKey(int) const
{
    return m_position;
}

CFieldTable CRecord::Fields(int& bookId)
{
    CFieldTable fields;
    // BuchId is bound before BindFields, so it is the first column, and the field refers to the
    // caller's bookId itself.
    if (Table().bookColumn == EBookColumn::Caller)
        fields.Bind("BuchId", bookId);
    BindFields(fields);
    return fields;
}

std::string CRecord::KeyCondition(int bookId) const
{
    return KeyConditionOf(FieldsForReading(bookId));
}

void CRecord::CopyColumnsFrom(const CRecord& other)
{
    if (&other == this)
        return;
    if (&other.Table() != &Table())
        throw std::invalid_argument("CRecord: Spalten nur aus derselben Tabelle kopierbar");
    int bookId = 0;
    const CFieldTable from = other.FieldsForReading(bookId);
    const CFieldTable to = Fields(bookId);
    for (std::size_t column = 0; column < from.Fields().size(); ++column) {
        std::visit(
            [](auto* source, auto* target) {
                // Only a pair of equal member types assigns. A column whose two variants hold
                // different types is left unchanged rather than converted.
                if constexpr (std::is_same_v<decltype(source), decltype(target)>)
                    *target = *source;
            },
            from.Fields()[column].Member(), to.Fields()[column].Member());
    }
}

std::string CRecord::KeyConditionOf(const CFieldTable& fields) const
{
    const std::string_view table = Table().name;
    std::string condition;
    for (std::string_view column : Table().keyColumns) {
        const CFieldDef* field = fields.Find(column);
        // A key column that BindFields did not bind cannot be matched and is a programming error.
        if (!field)
            throw std::logic_error(StrFormat("Schlüsselspalte %s fehlt in der Feldtabelle von %s", column, table));
        if (!condition.empty())
            condition += " and ";
        condition += StrFormat("%s.%s = %s", table, QuoteSqlName(column), field->SqlValue(true));
    }
    return condition;
}

std::string CRecord::SelectByKeySql(int bookId) const
{
    return StrFormat("select * from [%s] where %s;", Table().name, KeyCondition(bookId));
}

std::string CRecord::InsertSql(int bookId) const
{
    // One field table feeds both lists, so the columns and the values come out in the same order.
    const CFieldTable fields = FieldsForReading(bookId);
    return StrFormat("insert into [%s] (%s) values (%s);", Table().name, fields.ColumnList(), fields.ValueList());
}

std::string CRecord::UpdateSql(int bookId) const
{
    const CFieldTable fields = FieldsForReading(bookId);
    // The set list and the where clause read the same current members. After a key change, the
    // update therefore matches the new key, not the stored row.
    return StrFormat("update [%s] set %s where %s;", Table().name, fields.SetList(), KeyConditionOf(fields));
}

std::string CRecord::DeleteSql(int bookId) const
{
    return StrFormat("delete * from [%s] where %s;", Table().name, KeyCondition(bookId));
}

bool CRecord::ExistsInDatabase(CDatabase& database, int bookId) const
{
    return !database.Query(SelectByKeySql(bookId)).AtEnd();
}

bool CRecord::LoadByKey(CDatabase& database, int bookId)
{
    const CResult result = database.Query(SelectByKeySql(bookId));
    if (result.AtEnd())
        return false;
    ReadRow(result);
    return true;
}

void CRecord::ReadRow(const CResult& result)
{
    // A BuchId column in the row lands in this local and is dropped.
    int droppedBookId = 0;
    Fields(droppedBookId).ReadRow(result);
    m_knownInDatabase = true;
}

void CRecord::Insert(CDatabase& database, int bookId) const
{
    database.Execute(InsertSql(bookId));
}

void CRecord::Update(CDatabase& database, int bookId) const
{
    database.Execute(UpdateSql(bookId));
}

void CRecord::Delete(CDatabase& database, int bookId) const
{
    database.Execute(DeleteSql(bookId));
}

// Every way through writes with one statement at most (an update that
// changed no row wrote nothing), so a store needs no transaction of its own;
// a list store wraps all of its records in one.
void CRecord::Store(CDatabase& database, int bookId) const
{
    if (m_deleted) {
        Delete(database, bookId);
        m_knownInDatabase = false;
    } else {
        StoreExisting(database, bookId);
    }
}

void CRecord::StoreExisting(CDatabase& database, int bookId) const
{
    // A row known to exist is updated at once; when that changes nothing the
    // row is gone after all and the record is inserted.
    if (m_knownInDatabase && database.Execute(UpdateSql(bookId)) > 0)
        return;
    // A known row whose update changed nothing fails on the flag here and is inserted without a
    // select. Only a row not known is looked up first.
    if (!m_knownInDatabase && ExistsInDatabase(database, bookId))
        Update(database, bookId);
    else
        Insert(database, bookId);
    m_knownInDatabase = true;
}
