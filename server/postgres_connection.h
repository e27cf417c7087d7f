#pragma once

#include "server/sql_connection.h"

#include <string>

struct pg_conn;

namespace board {

// The back end for more than one machine, through libpq. Parameters go separately from the
// statement's text (PQexecParams), never spliced into it.
class PostgresConnection final : public SqlConnection {
  public:
    explicit PostgresConnection(const std::string& address);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& values) override;
    void script(std::string_view sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    std::string_view id_column() const override { return "BIGSERIAL PRIMARY KEY"; }

  private:
    void reconnect_if_lost();

    pg_conn* conn_ = nullptr;
};

// `?` placeholders numbered as PostgreSQL wants them ($1, $2, ...). Our statements hold no
// question marks of their own.
std::string numbered_placeholders(std::string_view sql);

} // namespace board
