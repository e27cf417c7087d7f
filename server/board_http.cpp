/*
 * Turns HTTP requests into BoardService calls and writes the resulting Answer as JSON, or as plain
 * text for a replay. A handler that needs a body gets it through body_of, which either returns a
 * parsed object or has already written the refusal, so the handler then does nothing more.
 * Exceptions become 503 answers, and refusals that carry no body get a JSON one from the error
 * handler. The handlers hold the service by reference, so it must outlive the server.
 */
#include "server/board_http.h"

#include "platform/engine/json_text.h"
#include "server/sql_connection.h"

#include <algorithm>
#include <charconv>
#include <httplib.h>

namespace board {

namespace {

using nlohmann::json;

void send(httplib::Response& res, const Answer& answer) {
    res.status = answer.status;
    res.set_content(answer.body.dump(), "application/json");
}

// A missing header and another scheme both give an empty token, which the service refuses as
// unknown. The match is exact, space and capital included: "Bearer abc" gives "abc", "bearer abc"
// gives nothing.
std::string token_of(const httplib::Request& req) {
    std::string header = req.get_header_value("Authorization");
    constexpr std::string_view bearer = "Bearer ";
    if (!header.starts_with(bearer)) return "";
    return header.substr(bearer.size());
}

// Text that is no number, or too large for 64 bits, leaves n at its default of 10, because
// from_chars writes only on success. The clamp then bounds what a query may ask for: 0 and -5
// become 1, 500 becomes 100.
std::int64_t count_of(const httplib::Request& req) {
    std::string text = req.get_param_value("n");
    std::int64_t n = 10;
    if (!text.empty()) std::from_chars(text.data(), text.data() + text.size(), n);
    return std::clamp<std::int64_t>(n, 1, 100);
}

// The body as a JSON object, or the answer refusing it.
std::optional<json> body_of(const httplib::Request& req, httplib::Response& res,
                            const HttpRules& rules) {
    // Counted before parsing, so a deep body never reaches the parser.
    if (eng::json_nesting_fault(req.body, rules.max_json_depth)) {
        send(res, {400,
                   {{"error", "the body nests deeper than " + std::to_string(rules.max_json_depth) +
                                  " levels"}}});
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value. It then gets the
    // same 400 as valid JSON of another shape, such as [1, 2]; the service looks members up by
    // name and relies on getting an object.
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        send(res, {400, {{"error", "the body is not a JSON object"}}});
        return std::nullopt;
    }
    return body;
}

// A page served with cross-origin isolation (the browser build's threads need it) reads only
// answers that say they may be embedded; an allowed origin is also told so for its fetch.
void allow_browsers(const httplib::Request& req, httplib::Response& res,
                    const std::vector<std::string>& origins) {
    res.set_header("Cross-Origin-Resource-Policy", "cross-origin");
    std::string origin = req.get_header_value("Origin");
    if (origin.empty() || std::find(origins.begin(), origins.end(), origin) == origins.end())
        return;
    // This header holds a single origin and not a list, so the matching one is echoed back.
    res.set_header("Access-Control-Allow-Origin", origin);
    // The answer now depends on the asking origin, so a cache must not hand it to a page of
    // another origin.
    res.set_header("Vary", "Origin");
    if (req.method != "OPTIONS") return;
    res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
    // The browser may reuse the preflight's result for ten minutes before it asks again.
    res.set_header("Access-Control-Max-Age", "600");
}

} // namespace

void route(httplib::Server& server, BoardService& service, const HttpRules& rules) {
    // A larger body is refused by httplib with 413 before a handler sees it; the error handler
    // below supplies the text.
    server.set_payload_max_length(rules.max_body_bytes);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    int threads = rules.threads;
    // httplib calls this when it starts listening and takes ownership of the pool. The count is
    // captured by value, since rules need not live as long as the server.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
            // Stays in the message when the thrown object is not a std::exception and so has no
            // text to give.
            std::string what = "unknown";
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            send(res, {503, {{"error", "the server could not answer: " + what}}});
        });
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Handlers write their own refusals with a body, and those must pass unchanged. What is
        // left are refusals made by httplib itself, such as an unmatched path.
        if (!res.body.empty()) return;
        std::string message = res.status == 413   ? "the body is larger than the server takes"
                              : res.status == 404 ? "no such call"
                                                  : "the request was refused";
        send(res, {res.status, {{"error", message}}});
    });

    std::vector<std::string> origins = rules.allowed_origins;
    server.set_post_routing_handler([origins](const httplib::Request& req, httplib::Response& res) {
        allow_browsers(req, res, origins);
    });
    // A preflight is answered for every path; whether it may go on is in the headers above.
    server.Options(".*", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });

    server.Get("/v1/health", [](const httplib::Request&, httplib::Response& res) {
        send(res, {200, {{"ok", true}}});
    });
    server.Post("/v1/players",
                [&service, rules](const httplib::Request& req, httplib::Response& res) {
                    if (auto body = body_of(req, res, rules))
                        send(res, service.sign_in(*body, req.remote_addr));
                });
    server.Post("/v1/runs/start", [&service](const httplib::Request& req, httplib::Response& res) {
        send(res, service.start_run(token_of(req)));
    });
    server.Post("/v1/runs", [&service, rules](const httplib::Request& req, httplib::Response& res) {
        if (auto body = body_of(req, res, rules)) send(res, service.submit(token_of(req), *body));
    });
    server.Post("/v1/runs/end",
                [&service, rules](const httplib::Request& req, httplib::Response& res) {
                    if (auto body = body_of(req, res, rules))
                        send(res, service.end_run(token_of(req), *body));
                });
    server.Get("/v1/players/me/runs",
               [&service](const httplib::Request& req, httplib::Response& res) {
                   send(res, service.my_runs(token_of(req)));
               });
    // The pattern takes exactly 64 lowercase hex digits and must match the whole path, so a
    // shorter or uppercase digest never reaches the service and is answered as "no such call".
    server.Get(R"(/v1/runs/([0-9a-f]{64}))",
               [&service](const httplib::Request& req, httplib::Response& res) {
                   send(res, service.run(req.matches[1].str()));
               });
    server.Get(R"(/v1/runs/([0-9a-f]{64})/replay)",
               [&service](const httplib::Request& req, httplib::Response& res) {
                   std::optional<std::string> replay = service.replay(req.matches[1].str());
                   if (!replay) {
                       send(res, {404, {{"error", "no ranked run with this digest"}}});
                       return;
                   }
                   res.status = 200;
                   res.set_content(*replay, "text/plain; charset=utf-8");
               });
    server.Get("/v1/daily", [&service](const httplib::Request&, httplib::Response& res) {
        send(res, service.daily());
    });
    // The pattern admits no slash, so a path ending in /around falls through to the next route.
    // Whether the board exists is for the service to say, and an absent day arrives there as empty
    // text, meaning today.
    server.Get(R"(/v1/boards/([a-z0-9]+))", [&service](const httplib::Request& req,
                                                       httplib::Response& res) {
        send(res, service.board(req.matches[1].str(), req.get_param_value("day"), count_of(req)));
    });
    server.Get(R"(/v1/boards/([a-z0-9]+)/around)",
               [&service](const httplib::Request& req, httplib::Response& res) {
                   send(res, service.around(token_of(req), req.matches[1].str(),
                                            req.get_param_value("day"), count_of(req)));
               });
}

} // namespace board
