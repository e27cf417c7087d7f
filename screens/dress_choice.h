#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {
struct Sprite;
class World;
} // namespace eng

namespace dw {

// What the four dress components share; they differ only in their names.
namespace dress {

// The counter after one press: the next option, or 0 from the last option or beyond it. Signed,
// so a list with no options, or a counter past its end, starts again at 0.
int next_index(int index, std::size_t option_count);

// The picture a stored choice names, or none when it names no option (negative, or past the end):
// the part then keeps whatever picture it has.
std::optional<const eng::Sprite*> chosen_picture(const std::vector<const eng::Sprite*>& options,
                                                 int stored);

// The stored choice under `key` (0 when absent or when there is no store), and storing one.
int stored_choice(eng::World& world, std::string_view key);
void store_choice(eng::World& world, std::string_view key, int index);

} // namespace dress
} // namespace dw
