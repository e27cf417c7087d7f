/*
 * Looks up the account name for the process's real user id, falls back to the USER variable, then
 * cleans and shortens the result.
 */
#include "platform/services/local_player.h"

#include "platform/ui/overlays/text_layout.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace eng {

namespace {

constexpr size_t longest_name = 32;

std::string account_name() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The call also returns 0 when the user has no entry, leaving `found` null, so both are
    // checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name)
        return found->pw_name;
    const char* env = std::getenv("USER");
    return env ? env : "";
}

std::string tidy(std::string name) {
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    if (glyph_count(name) <= longest_name) return name;
    std::string out;
    size_t glyphs = 0;
    for (char c : name) {
        // Bytes of the form 10xxxxxx continue a UTF-8 letter; counting only the others makes the
        // cut fall before the 33rd letter, not inside one.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++glyphs > longest_name) break;
        out += c;
    }
    return out;
}

} // namespace

std::string local_player_name() {
    std::string name = tidy(account_name());
    return name.empty() ? "Player" : name;
}

} // namespace eng
