#include "platform/store/database.h"

#include "platform/store/move_aside.h"
#include "platform/store/store_schema.h"
#include "platform/store/utf8_path.h"

#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sqlite3.h>
#include <type_traits>

namespace eng {

namespace {

// A writer that keeps failing must not fill the log.
constexpr size_t kMaxLoggedWriterErrors = 10;
constexpr int kBusyTimeoutMs = 2000;
// How often a store kept in memory tries its file again.
constexpr auto kWriteBackInterval = std::chrono::seconds(2);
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
// discard the journal files beside it as part of its own recovery. Anything but a file (a
// folder, a pipe) in the store's place is no database either, and is never opened.
SchemaCheck check_file(const std::filesystem::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return {SchemaCheck::Verdict::damaged, "it is a symbolic link to nothing"};
    if (!std::filesystem::is_regular_file(file, ec))
        return {SchemaCheck::Verdict::damaged, "it is not a file"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {SchemaCheck::Verdict::unavailable, "it cannot be read"};
    char header[20] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return {}; // an empty file is an empty database
    if (in.gcount() < static_cast<std::streamsize>(sizeof kMagic) ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return {SchemaCheck::Verdict::damaged, "not a database"};
    // Format versions other than 1 (rollback journal) and 2 (write-ahead log) make SQLite open
    // the file read-only, or not at all, for good: no later launch could write to it.
    auto known = [](char version) { return version == 1 || version == 2; };
    if (in.gcount() == sizeof header && (!known(header[18]) || !known(header[19])))
        return {SchemaCheck::Verdict::damaged, "a file format version SQLite cannot write"};
    return {};
}

// SQLite cannot open a file whose full name is longer than its limit.
std::optional<std::string> too_long_for_sqlite(const std::string& name) {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    size_t limit = vfs ? static_cast<size_t>(vfs->mxPathname) : 512;
    size_t longest = name.size() + std::strlen("-journal");
    if (longest < limit) return std::nullopt;
    return "the path of store " + name + " is " + std::to_string(name.size()) +
           " bytes long, and SQLite opens no file of more than " + std::to_string(limit - 9) +
           " bytes: choose a data directory with a shorter path";
}

bool has_content(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    return !ec && size > 0;
}

// The file as an SQLite URI that promises nothing will change it while it is open.
std::string immutable_uri(const std::string& name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// A connection that reads the store without writing anything beside it, or null. A read-only
// disk cannot hold the index of the write-ahead log; with no log beside the file, the file alone
// is the whole database, and it is read as unchangeable.
sqlite3* open_for_reading(const std::filesystem::path& file) {
    const std::string name = utf8_of(file);
    auto readable = [](sqlite3* db) {
        if (db && check_store_schema(db).verdict == SchemaCheck::Verdict::usable) return db;
        sqlite3_close_v2(db);
        return static_cast<sqlite3*>(nullptr);
    };
    if (sqlite3* db = readable(open_raw(name, SQLITE_OPEN_READONLY))) return db;
    std::filesystem::path log = file;
    log += "-wal";
    if (has_content(log)) return nullptr;
    return readable(open_raw(immutable_uri(name), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI));
}

// Replaces the whole of `to` with `from`, in one transaction: a failure leaves `to` as it was.
bool copy_database(sqlite3* to, sqlite3* from) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) return false;
    int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE;
}

sqlite3* open_memory() {
    sqlite3* db = open_raw(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (db) create_store_schema(db);
    return db;
}

void use_write_ahead_log(sqlite3* db) {
    // One appended log record and one sync per commit; the writer thread pays for it.
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "PRAGMA synchronous=FULL");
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
    // On a first launch nothing is stored yet: making the file and its tables (a few flushes to
    // the disk) is the writer's first job, and nothing waits for it.
    std::error_code ec;
    fresh_ = !too_long_for_sqlite(utf8_of(file_)) &&
             !std::filesystem::exists(std::filesystem::symlink_status(file_, ec));
    if (!fresh_) {
        open(clock);
        opened_ = true;
    }
    writer_ = std::thread([this] {
        if (fresh_) open_first();
        run_writer();
    });
}

Database::Database(InMemory, Log& log) : log_(log) {
    persistent_ = false;
    connection_.reset(open_memory());
    opened_ = true;
    writer_ = std::thread([this] { run_writer(); });
}

void Database::open_first() {
    {
        std::lock_guard lock(connection_mutex_);
        open_fresh();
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
        writer_has_news_.store(true, std::memory_order_relaxed);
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
    if (auto why = too_long_for_sqlite(utf8_of(file_))) return open_in_memory(*why, false);
    std::error_code ec;
    std::filesystem::file_status link = std::filesystem::symlink_status(file_, ec);
    if (!std::filesystem::exists(link)) return open_fresh();
    open_existing(clock);
}

void Database::open_existing(WallClock& clock) {
    const std::string name = utf8_of(file_);
    SchemaCheck check = check_file(file_);
    if (check.verdict == SchemaCheck::Verdict::usable) {
        connection_.reset(open_raw(name, SQLITE_OPEN_READWRITE));
        check = connection_ ? check_store_schema(connection_.get())
                            : SchemaCheck{SchemaCheck::Verdict::unavailable, "it cannot be opened"};
    }
    switch (check.verdict) {
    case SchemaCheck::Verdict::usable:
        if (sqlite3_db_readonly(connection_.get(), "main") == 1)
            return read_into_memory("it is read-only");
        if (auto failure = prepare_connection()) return read_into_memory(*failure);
        return;
    case SchemaCheck::Verdict::busy:
        connection_.reset();
        return open_in_memory(
            "store " + name + " is in use by another program (" + check.reason + ")", false);
    case SchemaCheck::Verdict::unavailable:
        connection_.reset();
        return read_into_memory(check.reason);
    case SchemaCheck::Verdict::damaged:
        break;
    }
    connection_.reset();
    moved_aside_ = move_aside(file_, clock());
    if (!moved_aside_)
        return open_in_memory("store " + name + " is damaged (" + check.reason +
                                  ") and could not be moved aside",
                              false);
    move_companions(file_, *moved_aside_);
    log_.warning("store " + name + " is damaged (" + check.reason + "); moved it to " +
                 utf8_of(*moved_aside_) + " and started a fresh store with defaults");
    open_fresh();
}

void Database::open_fresh() {
    const std::string name = utf8_of(file_);
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // A symbolic link to nothing is never followed: SQLite would make its file wherever it led.
    connection_.reset(
        open_raw(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW));
    std::optional<std::string> failure =
        connection_ ? prepare_connection() : std::optional<std::string>("it cannot be created");
    if (!failure) return;
    // Nothing was stored yet, so nothing is lost by writing this run's values to it later.
    open_in_memory("store " + name + " cannot be written (" + *failure + ")", true);
}

std::optional<std::string> Database::prepare_connection() {
    std::string failure = create_store_schema(connection_.get());
    if (!failure.empty()) {
        connection_.reset();
        return failure;
    }
    use_write_ahead_log(connection_.get());
    return std::nullopt;
}

// The file is sound but cannot be written: its values are read into memory, and the file is
// left exactly as it is until it can take them all back.
void Database::read_into_memory(const std::string& why) {
    const std::string name = utf8_of(file_);
    Connection source(open_for_reading(file_));
    Connection memory(open_memory());
    if (!source || !memory || !copy_database(memory.get(), source.get()))
        return open_in_memory("store " + name + " cannot be read (" + why +
                                  "); it is left as it is and this run starts with defaults",
                              false);
    create_store_schema(memory.get()); // tables a file from an older version lacks
    connection_ = std::move(memory);
    persistent_ = false;
    write_back_pending_ = true;
    log_.warning("store " + name + " cannot be written (" + why +
                 "); its values were read, and this run keeps its changes in memory and writes "
                 "them to the file as soon as it can");
}

void Database::open_in_memory(const std::string& why, bool write_back) {
    persistent_ = false;
    write_back_pending_ = write_back;
    connection_.reset(open_memory());
    report(why + (write_back ? "; this run keeps its stored data in memory and writes it to "
                               "the file as soon as it can"
                             : "; this run keeps its stored data in memory only"));
}

void Database::write(std::string sql, std::vector<SqlValue> values) {
    {
        // Held only against the writer taking the whole queue, which is a swap.
        std::lock_guard lock(queue_mutex_);
        queue_.push_back({std::move(sql), std::move(values)});
        ++enqueued_;
    }
    pass_on_news();
}

void Database::attach(Feed& feed) {
    std::lock_guard lock(queue_mutex_);
    feeds_.push_back(&feed);
}

void Database::detach(Feed& feed) {
    std::lock_guard lock(queue_mutex_);
    take_from(feed);
    std::erase(feeds_, &feed);
}

void Database::drain_feeds() {
    std::lock_guard lock(queue_mutex_);
    take_from_feeds();
}

void Database::take_from_feeds() {
    for (Feed* feed : feeds_)
        take_from(*feed);
}

void Database::take_from(Feed& feed) {
    size_t before = queue_.size();
    feed.take(queue_);
    enqueued_ += queue_.size() - before;
}

bool Database::flush() {
    // With nothing queued the wait below is over at once, and a first launch's opening may still
    // be running, its verdict not yet in the log.
    opened_.wait(false);
    bool ok;
    {
        std::unique_lock lock(queue_mutex_);
        take_from_feeds();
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
        take_from_feeds();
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
        bool last = stopping_;
        take_from_feeds();
        // Kept in memory, the writer also comes round to try the file again.
        if (queue_.empty() && !last && !write_back_pending_) continue;
        std::vector<Statement> batch;
        batch.swap(queue_);
        lock.unlock();
        std::vector<std::string> errors, notes;
        size_t failures = batch.empty() ? 0 : commit(batch, errors, notes);
        if (write_back_pending_) write_back(last, errors, notes);
        lock.lock();
        done_ += batch.size();
        settled_writes_.store(done_, std::memory_order_release);
        failures_ += failures;
        for (auto& e : errors)
            writer_errors_.push_back(std::move(e));
        for (auto& n : notes)
            writer_notes_.push_back(std::move(n));
        if (!writer_errors_.empty() || !writer_notes_.empty())
            writer_has_news_.store(true, std::memory_order_relaxed);
        committed_.notify_all();
        if (last && queue_.empty()) return;
    }
}

size_t Database::commit(const std::vector<Statement>& batch, std::vector<std::string>& errors,
                        std::vector<std::string>& notes) {
    std::lock_guard lock(connection_mutex_);
    if (!connection_) return batch.size();
    std::string disk_trouble;
    size_t failures = run_batch(batch, errors, disk_trouble);
    if (!disk_trouble.empty() && keep_in_memory(disk_trouble, notes)) {
        errors.clear(); // the batch is repeated in memory, where it cannot fail for want of space
        failures = run_batch(batch, errors, disk_trouble);
    }
    if (write_back_pending_) unsaved_changes_ = true;
    return failures;
}

size_t Database::run_batch(const std::vector<Statement>& batch, std::vector<std::string>& errors,
                           std::string& disk_trouble) {
    sqlite3* db = connection_.get();
    auto fail = [&](const std::string& what) {
        if (verdict_of(sqlite3_extended_errcode(db)) == SchemaCheck::Verdict::unavailable)
            disk_trouble = sqlite3_errmsg(db);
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
        // A disk that cannot take one statement takes none of the batch.
        if (!disk_trouble.empty()) break;
    }
    if (!disk_trouble.empty() ||
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (disk_trouble.empty()) fail("commit");
        exec(db, "ROLLBACK");
        return batch.size();
    }
    return failures;
}

// The file's content (as it stands, the failed batch rolled back) goes on in memory.
bool Database::keep_in_memory(const std::string& why, std::vector<std::string>& notes) {
    if (!persistent_) return false; // already in memory
    Connection memory(open_memory());
    if (!memory || !copy_database(memory.get(), connection_.get())) return false;
    create_store_schema(memory.get());
    statements_.clear();
    connection_ = std::move(memory);
    persistent_ = false;
    write_back_pending_ = true;
    last_write_back_ = std::chrono::steady_clock::now();
    notes.push_back("store " + utf8_of(file_) + " cannot be written (" + why +
                    "); this run keeps its changes in memory and writes them to the file as soon "
                    "as it can");
    return true;
}

// Tries to replace the file's content with the whole of memory: every few seconds, and a last
// time when the database closes.
void Database::write_back(bool last, std::vector<std::string>& errors,
                          std::vector<std::string>& notes) {
    auto now = std::chrono::steady_clock::now();
    if (!unsaved_changes_ || (!last && now - last_write_back_ < kWriteBackInterval)) return;
    last_write_back_ = now;
    std::lock_guard lock(connection_mutex_);
    const std::string name = utf8_of(file_);
    Connection file(open_raw(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    if (!file || !connection_ || !copy_database(file.get(), connection_.get())) {
        if (last)
            errors.push_back("store " + name + " could still not be written (" +
                             (file ? sqlite3_errmsg(file.get()) : "it cannot be opened") +
                             "); this run's changes are lost");
        return;
    }
    use_write_ahead_log(file.get());
    statements_.clear();
    connection_ = std::move(file);
    persistent_ = true;
    write_back_pending_ = false;
    unsaved_changes_ = false;
    notes.push_back("store " + name + " can be written again; this run's changes are in it");
}

sqlite3_stmt* Database::prepared(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second.get();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection_.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    statements_.emplace(sql, Prepared(raw));
    return raw;
}

void Database::forward_writer_errors() {
    std::vector<std::string> errors, notes;
    {
        std::lock_guard lock(queue_mutex_);
        errors.swap(writer_errors_);
        notes.swap(writer_notes_);
        writer_has_news_.store(false, std::memory_order_relaxed);
    }
    for (auto& n : notes)
        log_.warning(std::move(n));
    for (auto& e : errors) {
        if (logged_writer_errors_ < kMaxLoggedWriterErrors)
            log_.error(std::move(e));
        else if (logged_writer_errors_ == kMaxLoggedWriterErrors)
            log_.error("further store write failures are not logged");
        ++logged_writer_errors_;
    }
}

} // namespace eng
