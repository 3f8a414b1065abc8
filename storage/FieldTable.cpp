/*
 * Turns a record's bound members into SQL text and fills them back from query rows. Each CFieldDef
 * holds a column name and a pointer to one member, and std::visit picks the conversion by the
 * pointer's type. CFieldTable keeps the definitions in binding order, and its list builders walk
 * them in that order, so column list and value list line up. ReadRow finds each definition's
 * column by name in the current row.
 */
#include "storage/FieldTable.h"

#include "storage/DatabaseError.h"
#include "storage/Format.h"
#include "storage/Result.h"
#include "storage/StrFormat.h"

#include <sqlite3.h>

#include <cmath>

namespace {

// Merges the lambdas into one visitor, so std::visit calls the one whose parameter matches the
// pointer type the variant holds.
template <class... Visitors>
struct COverloaded : Visitors... {
    using Visitors::operator()...;
};
// Spelled out for compilers that deduce no aggregate's arguments (clang 14).
template <class... Visitors>
COverloaded(Visitors...) -> COverloaded<Visitors...>;

// NaN and infinities are refused before they reach the SQL. The exception carries SQLITE_MISMATCH
// as its engine code and has no statement.
std::string FloatingSqlValue(std::string_view column, double value)
{
    if (!std::isfinite(value))
        throw CDatabaseError(StrFormat("Der Wert der Spalte \"%s\" ist keine gültige Zahl (%s); "
                                       "es wurde nichts gespeichert.",
                                       column, FormatFixed(value, 6)),
                             sqlite3_errstr(SQLITE_MISMATCH), SQLITE_MISMATCH);
    // Fixed notation with six decimals: 2.5 gives "2.500000", and 1e-7 gives "0.000000".
    return FormatFixed(value, 6);
}

}  // namespace

EFieldKind CFieldDef::Kind() const
{
    return std::visit(COverloaded{[](int*) { return EFieldKind::Integer; },
                                  [](double*) { return EFieldKind::Floating; },
                                  [](std::string*) { return EFieldKind::Text; },
                                  [](CDate*) { return EFieldKind::Date; }},
                      m_member);
}

std::string CFieldDef::SqlValue(bool quoteDate) const
{
    return std::visit(COverloaded{[](int* value) { return StrFormat("%d", *value); },
                                  [this](double* value) { return FloatingSqlValue(m_name, *value); },
                                  [this](std::string* value) {
                                      // Whole texts are quoted uncut, however long.
                                      if (m_cut == ETextCut::Whole)
                                          return QuoteSqlText(*value);
                                      // The cut counts UTF-8 characters, not bytes, so a
                                      // multi-byte character is never split.
                                      return QuoteSqlText(TruncateUtf8(*value, kTextColumnLength));
                                  },
                                  [quoteDate](CDate* value) {
                                      // ValueList passes false and SetList passes true, so only
                                      // assignments get quoted dates.
                                      if (!quoteDate)
                                          return value->ToDbText();
                                      // Piece by piece: GCC 12 at -O3 mistakes "'" + std::string
                                      // for an overlapping copy (-Wrestrict).
                                      std::string quoted(1, '\'');
                                      quoted += value->ToDbText();
                                      quoted += '\'';
                                      return quoted;
                                  }},
                      m_member);
}

void CFieldDef::ReadFrom(const CResult& result, int column) const
{
    // A date column that is NULL becomes the zero date rather than being parsed. The other kinds
    // take whatever the result accessors give for NULL.
    std::visit(COverloaded{[&](int* value) { *value = result.IntAt(column); },
                           [&](double* value) { *value = result.DoubleAt(column); },
                           [&](std::string* value) { *value = result.TextAt(column); },
                           [&](CDate* value) {
                               *value = result.IsNullAt(column) ? CDate() : CDate::FromDbText(result.TextAt(column));
                           }},
               m_member);
}

const CFieldDef* CFieldTable::Find(std::string_view name) const
{
    // Linear scan with an exact, case-sensitive comparison; the first field of that name wins.
    for (const CFieldDef& field : m_fields)
        if (field.Name() == name)
            return &field;
    return nullptr;
}

std::string CFieldTable::ColumnList() const
{
    std::string list;
    for (const CFieldDef& field : m_fields) {
        // A comma goes before every entry but the first; a table with no fields gives the empty
        // string.
        if (!list.empty())
            list += ',';
        list += QuoteSqlName(field.Name());
    }
    return list;
}

std::string CFieldTable::ValueList() const
{
    std::string list;
    for (const CFieldDef& field : m_fields) {
        if (!list.empty())
            list += ',';
        list += field.SqlValue(false);
    }
    return list;
}

std::string CFieldTable::SetList() const
{
    std::string list;
    for (const CFieldDef& field : m_fields) {
        if (!list.empty())
            list += ',';
        // Each entry is the quoted name, " = " and the value with the date quoted.
        list += QuoteSqlName(field.Name()) + " = " + field.SqlValue(true);
    }
    return list;
}

void CFieldTable::ReadRow(const CResult& result) const
{
    for (const CFieldDef& field : m_fields) {
        // A negative index means the row has no such column, and the member is left untouched.
        const int column = result.ColumnIndex(field.Name());
        if (column >= 0)
            field.ReadFrom(result, column);
    }
}
