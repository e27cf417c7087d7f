#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace eng {

// Messages waiting to reach a server, in their own SQLite file beside the store, so that one
// written before the program stops or while the server is down is still there to send. A message
// leaves only when `remove` says it was answered. Used from one thread (the sender's): each call
// reads or writes the file at once, and a commit is on the disk before it returns.
class Outbox {
  public:
    struct Message {
        std::int64_t id = 0;
        std::string body;
    };

    // Throws std::runtime_error naming the file when it cannot be opened as an outbox.
    explicit Outbox(const std::filesystem::path& file);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    std::int64_t add(std::string_view body);
    std::optional<Message> oldest();
    void remove(std::int64_t id);
    std::int64_t size();

    // A few small values kept with the messages (who the player is on the server).
    std::optional<std::string> setting(std::string_view key);
    void set_setting(std::string_view key, std::string_view value);

  private:
    sqlite3* db_ = nullptr;
};

} // namespace eng
