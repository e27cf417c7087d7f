#pragma once

#include "platform/engine/log.h"
#include "platform/store/utc_time.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

using SqlValue = std::variant<std::int64_t, double, std::string>;

// One result row of a start-up read.
class SqlRow {
  public:
    explicit SqlRow(sqlite3_stmt* statement) : statement_(statement) {}
    bool is_integer(int column) const;
    std::int64_t integer(int column) const;
    std::string text(int column) const;

  private:
    sqlite3_stmt* statement_;
};

// The program's SQLite database and its background writer. Opening checks that the file is a
// readable database of the expected shape; a file that is not is renamed aside (never deleted)
// and a fresh one started, and the log says where the old one went. Writes are queued and
// committed by the writer thread in batches, one transaction each, so the main thread never
// waits on the disk; reads happen once, at start-up, by the stores that keep their data in
// memory. Every call is made from the main thread; the writer is the only other thread.
class Database {
  public:
    Database(std::filesystem::path file, Log& log,
             WallClock clock = std::chrono::system_clock::now);
    ~Database(); // flushes
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Queues one statement with its bound values; committed within a few tens of milliseconds.
    // `sql` is a literal: the writer reads it later. The hand-over never waits and never wakes the
    // writer, which looks at the queue at its own pace, so a write costs the same whether it is
    // idle or busy.
    void write(const char* sql, std::vector<SqlValue> values);
    // Waits until everything queued so far is committed. True when every write since the
    // previous flush reached the database; false when any failed (the log has the reason).
    bool flush();
    // Runs a query at once, after the queue has drained; for loading at start-up only.
    // False (and a log line) when the query failed.
    bool read(std::string_view sql, const std::vector<SqlValue>& values,
              const std::function<void(const SqlRow&)>& row);

    const std::filesystem::path& file() const { return file_; }
    // False when no file could be used and the data lives in memory only for this run. Waits
    // for a first launch's file to be made.
    bool persistent() const;
    // Where a damaged file found at opening was moved, if one was.
    const std::optional<std::filesystem::path>& moved_aside() const { return moved_aside_; }

  private:
    struct Statement {
        const char* sql;
        std::vector<SqlValue> values;
    };
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Prepared = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    void open(WallClock& clock);
    bool open_existing(WallClock& clock);
    bool open_fresh();
    bool prepare_connection();
    void open_in_memory();
    // The writer's first job on a first launch.
    void open_first();
    // An opening failure: to the log, or through the writer's errors while the writer opens.
    void report(std::string error);
    void run_writer();
    // Runs one batch in one transaction; returns how many statements did not reach the disk.
    size_t commit(const std::vector<Statement>& batch, std::vector<std::string>& errors);
    sqlite3_stmt* prepared(const char* sql);
    void forward_writer_errors();

    std::filesystem::path file_;
    Log& log_;
    std::atomic<bool> persistent_ = true;
    bool fresh_ = false; // no file at start: the writer makes it
    std::atomic<bool> opened_ = false;
    std::optional<std::filesystem::path> moved_aside_;

    std::mutex connection_mutex_; // the writer and start-up reads take turns on the connection
    Connection connection_;
    std::map<std::string, Prepared, std::less<>> statements_;

    std::mutex queue_mutex_;
    std::condition_variable queued_;
    std::condition_variable committed_;
    std::vector<Statement> queue_;
    std::uint64_t enqueued_ = 0;
    std::uint64_t done_ = 0;
    size_t failures_ = 0;
    std::vector<std::string> writer_errors_;
    std::atomic<bool> any_writer_errors_ = false; // read without the lock by every write
    bool flush_wanted_ = false;
    size_t logged_writer_errors_ = 0; // main thread only
    bool stopping_ = false;
    std::thread writer_;
};

} // namespace eng
