/*
 * Formats log lines for stderr and stores them, whether or not they are echoed.
 */
#include "platform/engine/log.h"

#include <cstdio>

namespace eng {

const char* level_name(Log::Level level) {
    switch (level) {
    case Log::Level::Info:
        return "info";
    case Log::Level::Warning:
        return "warning";
    case Log::Level::Error:
        return "error";
    }
    return "info";
}

void Log::write(Level level, std::string text) {
    // Echoed first, since the next line moves the text away.
    if (echo_) std::fprintf(stderr, "[%s] %s\n", level_name(level), text.c_str());
    lines_.push_back({level, std::move(text)});
}

} // namespace eng
