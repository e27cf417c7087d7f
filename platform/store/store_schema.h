#pragma once

#include <string>

struct sqlite3;

namespace eng {

// The tables of the program's database: prefs(key, value), scores(board, score, player, at),
// events(type, name, params, at) and rating_prompt(key, value).
struct SchemaCheck {
    enum class Verdict {
        usable,      // readable, and every table present has the expected columns
        damaged,     // not a database, corrupt, or tables of another shape
        busy,        // locked by another process: the file may be fine, so it is left alone
        unavailable, // the disk failed, is full or read-only: the file may be fine, so likewise
    };
    Verdict verdict = Verdict::usable;
    std::string reason;
};

SchemaCheck check_store_schema(sqlite3* db);
// What a failure with this SQLite result code says of the file.
SchemaCheck::Verdict verdict_of(int code);
// Adds whichever tables are missing. Returns an empty string or the reason it failed.
std::string create_store_schema(sqlite3* db);

} // namespace eng
