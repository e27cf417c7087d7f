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
// and a fresh one started, and the log says where the old one went. A file that is sound but
// cannot be written (a full or read-only disk) is read and kept as it is: the database then runs
// in memory, says so once, and keeps trying to write its whole content back to the file, which
// gets it as soon as the disk allows. Writes are queued and committed by the writer thread in
// batches, one transaction each, so the main thread never waits on the disk; reads happen once,
// at start-up, by the stores that keep their data in memory. Every call is made from the main
// thread; the writer is the only other thread.
// A write is acknowledged once a flush() that returns true has followed it while persistent()
// reads true: it is then in the file, synced, and no kill of the program from then on loses it.
class Database {
  public:
    struct Statement {
        std::string sql;
        std::vector<SqlValue> values;
    };
    // A source of writes that the database takes from on its own, so that handing one over
    // costs its caller no lock and no allocation. `take` moves what the feed holds into `into`,
    // in the order it was written; it runs on the writer thread or inside `flush`, one at a
    // time, never on two threads at once.
    class Feed {
      public:
        virtual ~Feed() = default;
        virtual void take(std::vector<Statement>& into) = 0;
    };
    // A feed joins for as long as it lives; at leaving, what it still holds is queued.
    void attach(Feed& feed);
    void detach(Feed& feed);
    // Queues what every feed holds now (for a feed that has run out of room).
    void drain_feeds();

    Database(std::filesystem::path file, Log& log,
             WallClock clock = std::chrono::system_clock::now);
    // A database that lives in memory only and never touches a file: the store of a world that
    // keeps nothing between runs.
    struct InMemory {};
    Database(InMemory, Log& log);
    ~Database(); // flushes
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Queues one statement with its bound values; committed within a few tens of milliseconds.
    // The hand-over never waits and never wakes the writer, which looks at the queue at its own
    // pace, so a write costs the same whether it is idle or busy.
    void write(std::string sql, std::vector<SqlValue> values);
    // Logs what the writer has reported since the last look; a cheap test when it has nothing.
    void pass_on_news() {
        if (writer_has_news_.load(std::memory_order_relaxed)) forward_writer_errors();
    }
    // Waits until a first launch's file is made and everything queued so far is committed, and
    // brings what the writer had to say into the log. True when every write since the previous
    // flush reached the database; false when any failed (the log has the reason).
    bool flush();
    // Runs a query at once, after the queue has drained; for loading at start-up only.
    // False (and a log line) when the query failed.
    bool read(std::string_view sql, const std::vector<SqlValue>& values,
              const std::function<void(const SqlRow&)>& row);

    const std::filesystem::path& file() const { return file_; }
    // How many queued writes the writer has finished with (committed or failed); it only grows.
    // Read without waiting, so a caller can tell once a frame that the file changed.
    std::uint64_t settled_writes() const { return settled_writes_.load(std::memory_order_acquire); }
    // False while the data lives in memory only: no file could be used, or the file cannot be
    // written yet (then it becomes true once the writer has written everything to it). Waits for
    // a first launch's file to be made.
    bool persistent() const;
    // Where a damaged file found at opening was moved, if one was.
    const std::optional<std::filesystem::path>& moved_aside() const { return moved_aside_; }

  private:
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Prepared = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    void open(WallClock& clock);
    void open_existing(WallClock& clock);
    void open_fresh();
    // The writer's first job on a first launch.
    void open_first();
    // An opening failure: to the log, or through the writer's errors while the writer opens.
    void report(std::string error);
    // Adds the missing tables; the reason it failed (and no connection) or nothing.
    std::optional<std::string> prepare_connection();
    void read_into_memory(const std::string& why);
    void open_in_memory(const std::string& why, bool write_back);
    void run_writer();
    // Moves what every feed holds into the queue; with the queue's lock held.
    void take_from_feeds();
    void take_from(Feed& feed);
    // Runs one batch in one transaction; returns how many statements did not reach the store.
    // A batch the disk cannot take moves the store into memory and is run there.
    size_t commit(const std::vector<Statement>& batch, std::vector<std::string>& errors,
                  std::vector<std::string>& notes);
    // `disk_trouble` receives the reason when the disk, not the statement, failed.
    size_t run_batch(const std::vector<Statement>& batch, std::vector<std::string>& errors,
                     std::string& disk_trouble);
    bool keep_in_memory(const std::string& why, std::vector<std::string>& notes);
    void write_back(bool last, std::vector<std::string>& errors, std::vector<std::string>& notes);
    sqlite3_stmt* prepared(const std::string& sql);
    void forward_writer_errors();

    std::filesystem::path file_;
    Log& log_;
    std::atomic<bool> persistent_ = true;
    bool fresh_ = false; // no file at start: the writer makes it
    std::atomic<bool> opened_ = false;
    // In memory, with a file that is to receive the whole content once it can be written.
    bool write_back_pending_ = false; // writer thread (and the constructor) only
    bool unsaved_changes_ = false;    // memory holds writes the file lacks (writer thread only)
    std::chrono::steady_clock::time_point last_write_back_;
    std::optional<std::filesystem::path> moved_aside_;

    std::mutex connection_mutex_; // the writer and start-up reads take turns on the connection
    Connection connection_;
    std::map<std::string, Prepared, std::less<>> statements_;

    std::mutex queue_mutex_;
    std::condition_variable queued_;
    std::condition_variable committed_;
    std::vector<Statement> queue_;
    std::vector<Feed*> feeds_;
    std::uint64_t enqueued_ = 0;
    std::uint64_t done_ = 0;
    std::atomic<std::uint64_t> settled_writes_ = 0; // done_, readable without the lock
    size_t failures_ = 0;
    std::vector<std::string> writer_errors_;
    std::vector<std::string> writer_notes_; // news that is no failure
    // Errors or notes; read without the lock by every write. On a line of its own: the writer's
    // stores to its neighbours on every batch would otherwise cost each write a cache miss.
    alignas(64) std::atomic<bool> writer_has_news_ = false;
    bool flush_wanted_ = false;
    size_t logged_writer_errors_ = 0; // main thread only
    bool stopping_ = false;
    std::thread writer_;
};

} // namespace eng
