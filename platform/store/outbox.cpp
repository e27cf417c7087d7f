/*
 * Keeps a queue of text messages and a small key-value table in one SQLite file. The constructor
 * opens the file and makes both tables where they are absent; after that each method prepares its
 * own statement, binds its values, steps it once and lets it finalize itself on return, so no
 * cursor stays open between calls. Reading with oldest changes nothing: the same message comes
 * back until its id is passed to remove.
 */
#include "platform/store/outbox.h"

#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace eng {

namespace {

// Finalizes on every way out of a method, a throw included. The destructor depends on this, since
// sqlite3_close refuses to close while a statement is still open.
struct Finalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("outbox: ") + sqlite3_errmsg(db));
    return Statement(raw);
}

void bind(sqlite3_stmt* s, int i, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy at once, so the view need not outlive this
    // call. The length is passed because a view may have no terminating zero.
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Runs one step and throws on failure. A row counts as success too: size leaves the statement on
// its single row and reads the count from there.
void finish(sqlite3* db, sqlite3_stmt* s) {
    int step = sqlite3_step(s);
    if (step != SQLITE_DONE && step != SQLITE_ROW)
        throw std::runtime_error(std::string("outbox: ") + sqlite3_errmsg(db));
}

} // namespace

Outbox::Outbox(const std::filesystem::path& file) {
    if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // A failed open can still leave a handle that must be closed, and a constructor that
        // throws never reaches the destructor. The message is copied first because it belongs to
        // the handle.
        sqlite3_close(db_);
        throw std::runtime_error(file.string() + ": " + why);
    }
    sqlite3_busy_timeout(db_, 2000);
    char* error = nullptr;
    // AUTOINCREMENT never gives out an id twice, even after the newest row is deleted, so ordering
    // by id is the order of adding.
    const char* schema = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                         "CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                         " body TEXT NOT NULL);"
                         "CREATE TABLE IF NOT EXISTS outbox_settings (key TEXT PRIMARY KEY,"
                         " value TEXT NOT NULL);";
    if (sqlite3_exec(db_, schema, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error(file.string() + " is not an outbox: " + why);
    }
}

Outbox::~Outbox() {
    sqlite3_close(db_);
}

std::int64_t Outbox::add(std::string_view body) {
    Statement s = prepare(db_, "INSERT INTO outbox (body) VALUES (?)");
    bind(s.get(), 1, body);
    finish(db_, s.get());
    return sqlite3_last_insert_rowid(db_);
}

std::optional<Outbox::Message> Outbox::oldest() {
    Statement s = prepare(db_, "SELECT id, body FROM outbox ORDER BY id LIMIT 1");
    if (sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
    return Message{sqlite3_column_int64(s.get(), 0), text ? text : ""};
}

void Outbox::remove(std::int64_t id) {
    // An id that is no longer there matches no row, which is not an error.
    Statement s = prepare(db_, "DELETE FROM outbox WHERE id = ?");
    sqlite3_bind_int64(s.get(), 1, id);
    finish(db_, s.get());
}

std::int64_t Outbox::size() {
    Statement s = prepare(db_, "SELECT COUNT(*) FROM outbox");
    finish(db_, s.get());
    return sqlite3_column_int64(s.get(), 0);
}

std::optional<std::string> Outbox::setting(std::string_view key) {
    Statement s = prepare(db_, "SELECT value FROM outbox_settings WHERE key = ?");
    bind(s.get(), 1, key);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    return std::string(text ? text : "");
}

void Outbox::set_setting(std::string_view key, std::string_view value) {
    Statement s = prepare(db_, "INSERT INTO outbox_settings (key, value) VALUES (?, ?) "
                               "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    bind(s.get(), 1, key);
    bind(s.get(), 2, value);
    finish(db_, s.get());
}

} // namespace eng
