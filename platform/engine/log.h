#pragma once

#include <string>
#include <vector>

namespace eng {

// The developer log: every line is kept (the state dump lists them) and echoed to stderr.
class Log {
  public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void info(std::string text) { write(Level::Info, std::move(text)); }
    void warning(std::string text) { write(Level::Warning, std::move(text)); }
    void error(std::string text) { write(Level::Error, std::move(text)); }
    void write(Level level, std::string text);

    const std::vector<Line>& lines() const { return lines_; }
    void set_echo(bool echo) { echo_ = echo; }

  private:
    std::vector<Line> lines_;
    bool echo_ = true;
};

const char* level_name(Log::Level level);

} // namespace eng
