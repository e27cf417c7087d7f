#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace board {

// A bound parameter: outside input only ever reaches the database this way, never in the text.
using SqlValue = std::variant<std::int64_t, std::string>;
// A result row, each column as text ("" for NULL).
using SqlRow = std::vector<std::string>;

class SqlError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One connection to a database. Statements are written once with `?` placeholders; each back end
// binds them its own way.
class SqlConnection {
  public:
    virtual ~SqlConnection() = default;

    virtual std::vector<SqlRow> query(std::string_view sql,
                                      const std::vector<SqlValue>& values) = 0;
    // Statements without parameters, several separated by semicolons (the schema).
    virtual void script(std::string_view sql) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // The schema's parts that differ between back ends.
    virtual std::string_view id_column() const = 0;
};

} // namespace board
