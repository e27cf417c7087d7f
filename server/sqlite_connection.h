#pragma once

#include "server/sql_connection.h"

#include <filesystem>

struct sqlite3;

namespace board {

// The embedded back end: one file, written durably (each commit is on the disk before it
// returns), so an acknowledged run survives the server being killed.
class SqliteConnection final : public SqlConnection {
  public:
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& values) override;
    void script(std::string_view sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    std::string_view id_column() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }

  private:
    sqlite3* db_ = nullptr;
};

} // namespace board
