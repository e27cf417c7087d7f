/*
 * Runs SQL over one libpq connection. Each statement first restores a connection known to be lost,
 * then has its placeholders renumbered if it carries values, and its result is checked before any
 * row is read. Failures leave as SqlError with libpq's message. Transactions are plain scripts on
 * the same connection, so the caller must keep other statements from running in between.
 */
#include "server/postgres_connection.h"

#include <libpq-fe.h>
#include <memory>

namespace board {

namespace {

struct ResultCloser {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

std::string error_of(PGconn* conn) {
    std::string message = PQerrorMessage(conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return "postgresql: " + message;
}

} // namespace

// Numbers follow the order of the values: "a = ? AND b = ?" becomes "a = $1 AND b = $2".
std::string numbered_placeholders(std::string_view sql) {
    std::string out;
    int next = 1;
    for (char c : sql) {
        if (c == '?')
            out += "$" + std::to_string(next++);
        else
            out += c;
    }
    return out;
}

PostgresConnection::PostgresConnection(const std::string& address) {
    conn_ = PQconnectdb(address.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        // Copied before PQfinish frees the connection and its message. The destructor does not run
        // when a constructor throws, so the connection is released here.
        std::string message = error_of(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw SqlError(message);
    }
    // Without this, libpq prints the server's notices to stderr.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

void PostgresConnection::reconnect_if_lost() {
    if (PQstatus(conn_) != CONNECTION_OK) PQreset(conn_);
}

std::vector<SqlRow> PostgresConnection::query(std::string_view sql,
                                              const std::vector<SqlValue>& values) {
    reconnect_if_lost();
    std::string text = numbered_placeholders(sql);
    // Owns the text that the pointers below refer to, so it is filled completely first and must
    // outlive the call.
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const SqlValue& v : values)
        texts.push_back(std::holds_alternative<std::int64_t>(v)
                            ? std::to_string(std::get<std::int64_t>(v))
                            : std::get<std::string>(v));
    std::vector<const char*> pointers;
    for (const std::string& t : texts)
        pointers.push_back(t.c_str());
    // Null types let the server infer them; the final 0 asks for results as text, which PQgetvalue
    // then returns.
    Result result(PQexecParams(conn_, text.c_str(), static_cast<int>(pointers.size()), nullptr,
                               pointers.data(), nullptr, nullptr, 0));
    ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) throw SqlError(error_of(conn_));
    std::vector<SqlRow> rows;
    for (int r = 0; r < PQntuples(result.get()); ++r) {
        SqlRow row;
        for (int c = 0; c < PQnfields(result.get()); ++c)
            row.emplace_back(PQgetvalue(result.get(), r, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

void PostgresConnection::script(std::string_view sql) {
    reconnect_if_lost();
    Result result(PQexec(conn_, std::string(sql).c_str()));
    ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) throw SqlError(error_of(conn_));
}

void PostgresConnection::begin() {
    script("BEGIN");
}

void PostgresConnection::commit() {
    script("COMMIT");
}

void PostgresConnection::rollback() {
    // PostgreSQL keeps a failed transaction open until it is rolled back; when idle there is
    // nothing to undo.
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE) script("ROLLBACK");
}

} // namespace board
