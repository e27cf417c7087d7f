#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace eng {
struct Sprite;
} // namespace eng

namespace dw {

// How a dress part picks its picture and its next choice.
namespace dress {

// The counter after one press: the next option, or 0 from the last option or beyond it. Signed,
// so a list with no options, or a counter past its end, starts again at 0.
int next_index(int index, std::size_t option_count);

// The choice after the stored one; a stored choice that names no option starts the cycle at the
// first option.
int next_after_stored(int stored, std::size_t option_count);

// The picture a stored choice names, or none when it names no option (negative, or past the end):
// the part then keeps whatever picture it has.
std::optional<const eng::Sprite*> chosen_picture(const std::vector<const eng::Sprite*>& options,
                                                 int stored);

} // namespace dress
} // namespace dw
