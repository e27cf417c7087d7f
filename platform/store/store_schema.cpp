/*
 * Decides whether an opened SQLite file can serve as the program's store, and creates its tables.
 * One table list drives both the check and the creation, so a column changed in the SQL text must
 * be changed in the list beside it too. The check goes from the file's integrity to the table
 * names and then to the columns, and stops at the first failure; SQLite errors on the way become
 * verdicts by their result code.
 */
#include "platform/store/store_schema.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sqlite3.h>
#include <string_view>
#include <vector>

namespace eng {

namespace {

// One expected column, holding the parts of SQLite's own table description that are compared. A
// primary key declared without NOT NULL is reported as nullable, hence the false beside each key
// in the list.
struct Column {
    std::string_view name;
    std::string_view type;
    bool not_null;
    bool primary_key;
};

// The statement that creates a table and the shape it must then have, with columns in declaration
// order.
struct Table {
    std::string_view name;
    std::string_view create;
    std::vector<Column> columns;
};

const std::array<Table, 4>& store_tables() {
    static const std::array<Table, 4> tables{{
        {"prefs",
         "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
         {{"key", "TEXT", false, true}, {"value", "INTEGER", true, false}}},
        {"scores",
         "CREATE TABLE IF NOT EXISTS scores(board INTEGER NOT NULL, score INTEGER NOT NULL, "
         "player TEXT NOT NULL, at TEXT NOT NULL)",
         {{"board", "INTEGER", true, false},
          {"score", "INTEGER", true, false},
          {"player", "TEXT", true, false},
          {"at", "TEXT", true, false}}},
        {"events",
         "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, type TEXT NOT NULL, "
         "name TEXT NOT NULL, params TEXT NOT NULL, at TEXT NOT NULL)",
         {{"id", "INTEGER", false, true},
          {"type", "TEXT", true, false},
          {"name", "TEXT", true, false},
          {"params", "TEXT", true, false},
          {"at", "TEXT", true, false}}},
        {"rating_prompt",
         "CREATE TABLE IF NOT EXISTS rating_prompt(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
         {{"key", "TEXT", false, true}, {"value", "INTEGER", true, false}}},
    }};
    return tables;
}

} // namespace

// The disk failing, full or read-only, and a file in use elsewhere say nothing of the file's own
// bytes: they may pass. Every other failure is the file's.
SchemaCheck::Verdict verdict_of(int code) {
    // Extended result codes keep the primary code in their low byte: a read error, 266, is 256 +
    // 10, and masking leaves 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return SchemaCheck::Verdict::busy;
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_NOLFS:
        return SchemaCheck::Verdict::unavailable;
    // Success would land here too, so only the code of a failure may be passed in.
    default:
        return SchemaCheck::Verdict::damaged;
    }
}

namespace {

// Runs a query and hands each row's first column (as text) to `row`; the check fails on error.
template <class OnRow> SchemaCheck query(sqlite3* db, const std::string& sql, OnRow&& row) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    // A failed prepare skips the loop. Each row resets the code to OK to keep stepping, and
    // anything other than a row, the normal end included, leaves the loop with its code in place.
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        row(statement);
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    SchemaCheck result;
    // The code and message are read before the statement is finalized, as they describe the
    // connection's most recent call.
    if (rc != SQLITE_OK) result = {verdict_of(sqlite3_extended_errcode(db)), sqlite3_errmsg(db)};
    sqlite3_finalize(statement);
    return result;
}

// SQLite returns a null pointer for NULL, which must not reach the string's constructor; it
// becomes an empty string.
std::string text_at(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool same_type(std::string_view a, std::string_view b) {
    auto upper = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
    // Passing both end iterators makes types of different length unequal instead of reading past
    // the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return upper(x) == upper(y); });
}

// Table description rows hold the name in column 1, the type in 2, the not-null flag in 3 and the
// key position in 5. That position counts from 1 within the key and is 0 outside it, so it is
// tested for non-zero. Names must match in case, types need not.
bool matches(sqlite3_stmt* info_row, const Column& want) {
    return text_at(info_row, 1) == want.name && same_type(text_at(info_row, 2), want.type) &&
           (sqlite3_column_int(info_row, 3) != 0) == want.not_null &&
           (sqlite3_column_int(info_row, 5) != 0) == want.primary_key;
}

// Compares columns by position, so the same columns in another order do not match.
SchemaCheck check_columns(sqlite3* db, const Table& table) {
    size_t seen = 0;
    bool same = true;
    SchemaCheck check =
        query(db, "PRAGMA table_info(" + std::string(table.name) + ")", [&](sqlite3_stmt* s) {
            // The bound is tested before the index is used, so a surplus column makes the result
            // false without reading past the list. Counting goes on after a mismatch, and a table
            // with too few columns is caught by the final count.
            same = same && seen < table.columns.size() && matches(s, table.columns[seen]);
            ++seen;
        });
    if (check.verdict != SchemaCheck::Verdict::usable) return check;
    if (same && seen == table.columns.size()) return {};
    return {SchemaCheck::Verdict::damaged,
            "table " + std::string(table.name) + " has columns of another shape"};
}

} // namespace

SchemaCheck check_store_schema(sqlite3* db) {
    std::vector<std::string> problems;
    // A sound database answers with the single row "ok"; otherwise the rows describe problems, of
    // which the first becomes the reason.
    SchemaCheck check = query(db, "PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        if (std::string line = text_at(s, 0); line != "ok") problems.push_back(line);
    });
    if (check.verdict != SchemaCheck::Verdict::usable) return check;
    if (!problems.empty()) return {SchemaCheck::Verdict::damaged, "corrupt: " + problems.front()};

    std::vector<std::string> tables;
    check = query(db, "SELECT name FROM sqlite_master WHERE type = 'table'",
                  [&](sqlite3_stmt* s) { tables.push_back(text_at(s, 0)); });
    if (check.verdict != SchemaCheck::Verdict::usable) return check;
    auto present = [&](std::string_view name) {
        return std::find(tables.begin(), tables.end(), name) != tables.end();
    };
    // A database with tables but no preferences belongs to something else.
    if (!tables.empty() && !present("prefs"))
        return {SchemaCheck::Verdict::damaged, "no prefs table"};
    for (const Table& table : store_tables()) {
        // A missing table is no fault: create_store_schema adds it. A new, empty database
        // therefore passes as usable.
        if (!present(table.name)) continue;
        check = check_columns(db, table);
        if (check.verdict != SchemaCheck::Verdict::usable) return check;
    }
    return {};
}

// Can be run again on a complete database, since each statement creates its table only if it is
// missing. It stops at the first failure, and tables created before that stay.
std::string create_store_schema(sqlite3* db) {
    for (const Table& table : store_tables()) {
        char* message = nullptr;
        if (sqlite3_exec(db, std::string(table.create).c_str(), nullptr, nullptr, &message) !=
            SQLITE_OK) {
            // The message is SQLite's allocation, so it is copied before being freed.
            std::string reason = message ? message : "unknown error";
            sqlite3_free(message);
            return reason;
        }
    }
    return {};
}

} // namespace eng
