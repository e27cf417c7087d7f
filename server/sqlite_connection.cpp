/*
 * Carries SQL to one SQLite handle that the constructor opens and the destructor closes. query
 * prepares a statement, binds the values and steps through the rows as text; script runs text
 * without parameters, and begin, commit and rollback go through it. Failures reported by prepare,
 * step or exec become SqlError with SQLite's message.
 */
#include "server/sqlite_connection.h"

#include <memory>
#include <sqlite3.h>

namespace board {

namespace {

struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

} // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
        // sqlite3_open can leave a handle even when it fails; the message is read from it before
        // it is closed.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError("cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    script("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

std::vector<SqlRow> SqliteConnection::query(std::string_view sql,
                                            const std::vector<SqlValue>& values) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) !=
        SQLITE_OK)
        throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    std::unique_ptr<sqlite3_stmt, StatementCloser> statement(raw);
    for (size_t i = 0; i < values.size(); ++i) {
        // SQLite numbers its placeholders from 1, so values[0] binds to 1.
        int index = static_cast<int>(i) + 1;
        if (auto* n = std::get_if<std::int64_t>(&values[i]))
            sqlite3_bind_int64(raw, index, *n);
        else {
            const std::string& s = std::get<std::string>(values[i]);
            sqlite3_bind_text(raw, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
    }
    std::vector<SqlRow> rows;
    for (;;) {
        int step = sqlite3_step(raw);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db_));
        SqlRow row;
        for (int c = 0; c < sqlite3_column_count(raw); ++c) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
            row.emplace_back(text ? text : "");
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void SqliteConnection::script(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw SqlError("sqlite: " + message);
    }
}

void SqliteConnection::begin() {
    // Takes the write lock at once, so a competing writer holds up begin itself rather than a
    // later statement in the transaction.
    script("BEGIN IMMEDIATE");
}

void SqliteConnection::commit() {
    script("COMMIT");
}

void SqliteConnection::rollback() {
    // SQLite may already have rolled back by itself after an error, and ROLLBACK outside a
    // transaction is an error, so autocommit is asked first.
    if (!sqlite3_get_autocommit(db_)) script("ROLLBACK");
}

} // namespace board
