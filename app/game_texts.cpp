/*
 * Reads the game's wording from a JSON file into one structure, refusing the whole document at the
 * first fault. Loading deals with the file and its syntax, then hands the document to the parser,
 * which checks each member through small helpers. Every helper is told where it is looking, so an
 * error names the file and the section. Nothing falls back to a default: a missing member stops
 * the load.
 */
#include "app/game_texts.h"

#include "core/leaderboard_names.h"
#include "platform/store/utf8_path.h"

#include <fstream>
#include <limits>
#include <stdexcept>

namespace app {

namespace {

// Returns a reference into `parent`, so the document must outlive its use.
const eng::Json& object_member(const eng::Json& parent, const char* name,
                               const std::string& where) {
    auto it = parent.find(name);
    if (it == parent.end() || !it->is_object())
        throw std::runtime_error(where + ": \"" + name + "\" must be an object");
    return *it;
}

std::string text_member(const eng::Json& parent, std::string_view name, const std::string& where) {
    auto it = parent.find(std::string(name));
    // The type is tested before the value is fetched, as fetching a wrong type would throw an
    // error that names no file.
    if (it == parent.end() || !it->is_string() || it->get<std::string>().empty())
        throw std::runtime_error(where + ": \"" + std::string(name) +
                                 "\" must be a non-empty string");
    return it->get<std::string>();
}

int count_member(const eng::Json& parent, const char* name, const std::string& where) {
    auto it = parent.find(name);
    // The upper bound keeps the conversion to int exact: 2147483647 passes and 2147483648 is
    // refused, as is 3.0, which is not stored as an integer.
    if (it == parent.end() || !it->is_number_integer() || *it < 0 ||
        *it > std::numeric_limits<int>::max())
        throw std::runtime_error(where + ": \"" + name + "\" must be a whole number, 0 or more");
    return it->get<int>();
}

} // namespace

GameTexts parse_game_texts(const eng::Json& document, const std::string& origin) {
    if (!document.is_object()) throw std::runtime_error(origin + ": expected an object");
    GameTexts texts;
    std::string where = origin + ": leaderboards";
    const eng::Json& boards = object_member(document, "leaderboards", origin);
    // The names follow the order of the keys, not that of the document, and a board the keys do
    // not list is ignored.
    for (std::string_view key : dw::leaderboard_keys)
        texts.board_names.push_back(text_member(boards, key, where));

    where = origin + ": ratingPrompt";
    // Looked up with `origin`, since the section itself may be what is missing; its members then
    // report with `where`.
    const eng::Json& rating = object_member(document, "ratingPrompt", origin);
    texts.rating_title = text_member(rating, "title", where);
    texts.rating_message = text_member(rating, "message", where);
    texts.rating_rate = text_member(rating, "rate", where);
    texts.rating_later = text_member(rating, "later", where);
    texts.rating_never = text_member(rating, "never", where);
    texts.rating_requests_needed = count_member(rating, "requestsNeeded", where);
    texts.rating_days_needed = count_member(rating, "daysNeeded", where);
    return texts;
}

GameTexts load_game_texts(const std::filesystem::path& file) {
    std::string name = eng::utf8_of(file);
    std::error_code ec;
    // Some systems let a directory be opened as a stream, so it is refused here by name. A missing
    // file passes this test and fails at the open below.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        throw std::runtime_error(name + ": not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(name + ": cannot be read");
    eng::Json document;
    try {
        // The last argument turns off exceptions for bad syntax: the result is then a discarded
        // value, tested after the block.
        document = eng::Json::parse(in, nullptr, false);
    } catch (const std::exception& e) {
        // The stream's own failures (a disk error) come as exceptions naming no file.
        throw std::runtime_error(name + ": cannot be read: " + e.what());
    }
    if (document.is_discarded()) throw std::runtime_error(name + ": not valid JSON");
    return parse_game_texts(document, eng::utf8_of(file));
}

} // namespace app
