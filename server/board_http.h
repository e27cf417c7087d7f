#pragma once

#include "server/board_service.h"

#include <cstddef>
#include <functional>
#include <string>

namespace httplib {
class Server;
}

namespace board {

struct HttpRules {
    size_t max_body_bytes = 1 << 20;
    int max_json_depth = 8;
    int threads = 64;
};

// The HTTP face of the service: routes, the body's size and shape checked before anything reads
// it, JSON out.
void route(httplib::Server& server, BoardService& service, const HttpRules& rules);

} // namespace board
