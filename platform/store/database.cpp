#include "platform/store/database.h"

#include "platform/store/move_aside.h"
#include "platform/store/store_schema.h"
#include "platform/store/utf8_path.h"

#include <cstring>
#include <fstream>
#include <sqlite3.h>
#include <type_traits>

namespace eng {

namespace {

// A writer that keeps failing (a full disk) must not fill the log.
constexpr size_t kMaxLoggedWriterErrors = 10;
constexpr int kBusyTimeoutMs = 2000;
// How often the writer looks for queued writes: well within the few tens of milliseconds a write
// may take to reach the disk.
constexpr auto kWriterPeriod = std::chrono::milliseconds(20);
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

sqlite3* open_raw(const std::string& name, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

void exec(sqlite3* db, const char* sql) {
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

bool bind(sqlite3_stmt* statement, const std::vector<SqlValue>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        int index = static_cast<int>(i) + 1;
        int rc = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int64_t>)
                    return sqlite3_bind_int64(statement, index, v);
                else if constexpr (std::is_same_v<T, double>)
                    return sqlite3_bind_double(statement, index, v);
                else
                    return sqlite3_bind_text(statement, index, v.data(), static_cast<int>(v.size()),
                                             SQLITE_TRANSIENT);
            },
            values[i]);
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

// Journal files belong to the database beside them: leaving one next to a fresh file would
// replay the damaged file's pages into it.
void move_companions(const std::filesystem::path& file, const std::filesystem::path& target) {
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path from = file, to = target;
        from += suffix;
        to += suffix;
        std::error_code ec;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
    }
}

// Telling a foreign file by its first bytes keeps SQLite from opening it at all, so it cannot
// discard the journal files beside it as part of its own recovery.
SchemaCheck check_header(const std::filesystem::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";
    std::ifstream in(file, std::ios::binary);
    if (!in) return {SchemaCheck::Verdict::damaged, "it cannot be read"};
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return {}; // an empty file is an empty database
    if (in.gcount() < static_cast<std::streamsize>(sizeof header) ||
        std::memcmp(header, kMagic, sizeof header) != 0)
        return {SchemaCheck::Verdict::damaged, "not a database"};
    return {};
}

} // namespace

bool SqlRow::is_integer(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
}

std::int64_t SqlRow::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqlRow::text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : "";
}

void Database::ConnectionCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void Database::StatementFinalizer::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

Database::Database(std::filesystem::path file, Log& log, WallClock clock)
    : file_(std::move(file)), log_(log) {
    std::error_code ec;
    // On a first launch nothing is stored yet: making the file and its tables (a few flushes to
    // the disk) is the writer's first job, and nothing waits for it.
    fresh_ = !std::filesystem::exists(file_, ec);
    if (!fresh_) {
        open(clock);
        opened_ = true;
    }
    writer_ = std::thread([this] {
        if (fresh_) open_first();
        run_writer();
    });
}

void Database::open_first() {
    {
        std::lock_guard lock(connection_mutex_);
        if (!open_fresh()) open_in_memory();
    }
    opened_ = true;
    opened_.notify_all();
}

bool Database::persistent() const {
    opened_.wait(false);
    return persistent_;
}

void Database::report(std::string error) {
    // While the writer opens a first-launch store, the main thread may be using the log.
    if (fresh_ && !opened_) {
        std::lock_guard lock(queue_mutex_);
        writer_errors_.push_back(std::move(error));
        any_writer_errors_.store(true, std::memory_order_relaxed);
        return;
    }
    log_.error(std::move(error));
}

Database::~Database() {
    {
        std::lock_guard lock(queue_mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    writer_.join();
    forward_writer_errors();
}

void Database::open(WallClock& clock) {
    std::error_code ec;
    bool on_file = std::filesystem::exists(file_, ec) ? open_existing(clock) : open_fresh();
    if (!on_file) open_in_memory();
}

bool Database::open_existing(WallClock& clock) {
    const std::string name = utf8_of(file_);
    SchemaCheck check = check_header(file_);
    if (check.verdict == SchemaCheck::Verdict::usable) {
        connection_.reset(open_raw(name, SQLITE_OPEN_READWRITE));
        check = connection_ ? check_store_schema(connection_.get())
                            : SchemaCheck{SchemaCheck::Verdict::damaged, "it cannot be opened"};
    }
    if (check.verdict == SchemaCheck::Verdict::usable) return prepare_connection();
    connection_.reset();
    if (check.verdict == SchemaCheck::Verdict::busy) {
        log_.error("store " + name + " is in use by another program (" + check.reason + ")");
        return false;
    }
    moved_aside_ = move_aside(file_, clock());
    if (!moved_aside_) {
        log_.error("store " + name + " is damaged (" + check.reason +
                   ") and could not be moved aside");
        return false;
    }
    move_companions(file_, *moved_aside_);
    log_.warning("store " + name + " is damaged (" + check.reason + "); moved it to " +
                 utf8_of(*moved_aside_) + " and started a fresh store with defaults");
    return open_fresh();
}

bool Database::open_fresh() {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    connection_.reset(open_raw(utf8_of(file_), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    if (!connection_) {
        report("store " + utf8_of(file_) + " cannot be created");
        return false;
    }
    return prepare_connection();
}

bool Database::prepare_connection() {
    std::string failure = create_store_schema(connection_.get());
    if (!failure.empty()) {
        report("store " + utf8_of(file_) + " cannot be written (" + failure + ")");
        connection_.reset();
        return false;
    }
    // One appended log record and one sync per commit; the writer thread pays for it.
    exec(connection_.get(), "PRAGMA journal_mode=WAL");
    exec(connection_.get(), "PRAGMA synchronous=FULL");
    return true;
}

void Database::open_in_memory() {
    persistent_ = false;
    connection_.reset(open_raw(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    if (connection_) create_store_schema(connection_.get());
    report("this run keeps its stored data in memory only");
}

void Database::write(const char* sql, std::vector<SqlValue> values) {
    {
        // Held only against the writer taking the whole queue, which is a swap.
        std::lock_guard lock(queue_mutex_);
        queue_.push_back({sql, std::move(values)});
        ++enqueued_;
    }
    if (any_writer_errors_.load(std::memory_order_relaxed)) forward_writer_errors();
}

bool Database::flush() {
    bool ok;
    {
        std::unique_lock lock(queue_mutex_);
        std::uint64_t target = enqueued_;
        flush_wanted_ = true;
        queued_.notify_one();
        committed_.wait(lock, [&] { return done_ >= target; });
        flush_wanted_ = false;
        ok = failures_ == 0;
        failures_ = 0;
    }
    forward_writer_errors();
    return ok;
}

bool Database::read(std::string_view sql, const std::vector<SqlValue>& values,
                    const std::function<void(const SqlRow&)>& row) {
    {
        std::lock_guard lock(queue_mutex_);
        if (fresh_ && enqueued_ == 0) return true; // a first launch, and nothing written yet
    }
    flush();
    std::lock_guard lock(connection_mutex_);
    if (!connection_) return false;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(connection_.get(), sql.data(), static_cast<int>(sql.size()), &raw,
                                nullptr);
    Prepared statement(raw);
    if (rc == SQLITE_OK && !bind(raw, values)) rc = SQLITE_ERROR;
    while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
        row(SqlRow(raw));
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) return true;
    log_.error("store read failed: " + std::string(sqlite3_errmsg(connection_.get())));
    return false;
}

void Database::run_writer() {
    std::unique_lock lock(queue_mutex_);
    for (;;) {
        // Writes are not announced: the queue is looked at every period, and at once when a
        // flush waits on it or the end has come. (An empty queue has nothing a flush waits for.)
        queued_.wait_for(lock, kWriterPeriod,
                         [&] { return stopping_ || (flush_wanted_ && !queue_.empty()); });
        if (queue_.empty()) {
            if (stopping_) return;
            continue;
        }
        std::vector<Statement> batch;
        batch.swap(queue_);
        lock.unlock();
        std::vector<std::string> errors;
        size_t failures = commit(batch, errors);
        lock.lock();
        done_ += batch.size();
        failures_ += failures;
        for (auto& e : errors)
            writer_errors_.push_back(std::move(e));
        if (!writer_errors_.empty()) any_writer_errors_.store(true, std::memory_order_relaxed);
        committed_.notify_all();
    }
}

size_t Database::commit(const std::vector<Statement>& batch, std::vector<std::string>& errors) {
    std::lock_guard lock(connection_mutex_);
    sqlite3* db = connection_.get();
    if (!db) return batch.size();
    auto fail = [&](const std::string& what) {
        errors.push_back("store write failed (" + what + "): " + sqlite3_errmsg(db));
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("begin");
        return batch.size();
    }
    size_t failures = 0;
    for (const Statement& s : batch) {
        sqlite3_stmt* statement = prepared(s.sql);
        bool ok = statement && bind(statement, s.values) && sqlite3_step(statement) == SQLITE_DONE;
        if (!ok) {
            fail(s.sql);
            ++failures;
        }
        if (statement) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("commit");
        exec(db, "ROLLBACK");
        return batch.size();
    }
    return failures;
}

sqlite3_stmt* Database::prepared(const char* sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second.get();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    statements_.emplace(sql, Prepared(raw));
    return raw;
}

void Database::forward_writer_errors() {
    std::vector<std::string> errors;
    {
        std::lock_guard lock(queue_mutex_);
        errors.swap(writer_errors_);
        any_writer_errors_.store(false, std::memory_order_relaxed);
    }
    for (auto& e : errors) {
        if (logged_writer_errors_ < kMaxLoggedWriterErrors)
            log_.error(std::move(e));
        else if (logged_writer_errors_ == kMaxLoggedWriterErrors)
            log_.error("further store write failures are not logged");
        ++logged_writer_errors_;
    }
}

} // namespace eng
