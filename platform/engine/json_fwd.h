#pragma once

// The name of the program's JSON value without the library behind it: what a header that only
// passes values along needs. A file that reads or builds one includes json.h.

#include <nlohmann/json_fwd.hpp>

namespace eng {

template <class Key, class T, class IgnoredLess, class Allocator> class IndexedMap;

// Members keep the order they were written in; see IndexedMap.
using Json = nlohmann::basic_json<IndexedMap>;

} // namespace eng
