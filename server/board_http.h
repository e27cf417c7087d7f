#pragma once

#include "server/board_service.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace board {

struct HttpRules {
    size_t max_body_bytes = 1 << 20;
    int max_json_depth = 8;
    int threads = 64;
    // The pages whose scripts may read the answers (the browser build's origin, exactly as the
    // browser sends it); other origins get no permission headers.
    std::vector<std::string> allowed_origins = {"http://127.0.0.1:8018"};
};

// The HTTP face of the service: routes, the body's size and shape checked before anything reads
// it, JSON out, and the permissions a browser page on an allowed origin needs to read it.
void route(httplib::Server& server, BoardService& service, const HttpRules& rules);

} // namespace board
