#pragma once

#include "platform/services/process_spawner.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Log;
class PlatformRecord;

// Opens web addresses in the system's browser through its opener (`xdg-open`), started with an
// argument list, never a shell, and never waited for. Only http and https addresses are opened;
// headless, addresses are recorded and nothing is started.
class Browser {
  public:
    // Starts a program from its argument list; true when it started. Tests pass their own.
    using Spawn = std::function<bool(const std::vector<std::string>& argv)>;
    static constexpr const char* opener = "xdg-open";

    Browser(PlatformRecord& record, Log& log, bool headless, Spawn spawn = {});

    // True when the address was handed to the opener.
    bool open(const std::string& url);

  private:
    PlatformRecord& record_;
    Log& log_;
    bool headless_;
    ProcessSpawner spawner_;
    Spawn spawn_;
};

// An http or https address of sane length with no blanks or control characters.
bool is_web_address(const std::string& url);

} // namespace eng
