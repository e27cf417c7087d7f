// driftwell-board: the shared leaderboards, ranking only runs it has played back itself.
#include "platform/automation/directory_digest.h"
#include "platform/engine/assets.h"
#include "server/board_http.h"
#include "server/board_service.h"
#include "server/board_store.h"
#include "server/run_verifier.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <httplib.h>
#include <iostream>
#include <sys/socket.h>
#include <thread>

namespace {

// The /proc link names the running binary, so the game is found whatever the working directory;
// when it cannot be read, the bare name stands in.
std::filesystem::path game_beside_this_program() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("driftwell") : self.parent_path() / "driftwell";
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"driftwell-board: the shared leaderboards of Driftwell"};
    std::string listen = "127.0.0.1";
    int port = 8090;
    std::string db = "sqlite:driftwell-board.db";
    std::string game = game_beside_this_program().string();
    board::ServiceRules rules;
    board::HttpRules http;
    board::VerifierLimits limits;
    // hardware_concurrency may return 0 when the count is unknown; max keeps at least one
    // playback.
    limits.at_once = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The option counts in units of 1024 bytes: the default is shifted down here and the chosen
    // value shifted back up after parsing.
    size_t max_body_kb = http.max_body_bytes >> 10;
    app.add_option("--listen", listen, "address to listen on")->capture_default_str();
    app.add_option("--port", port, "port (0 picks a free one)")->capture_default_str();
    app.add_option("--db", db, "sqlite:FILE or postgresql://...")->capture_default_str();
    app.add_option("--game", game, "the driftwell binary that plays replays back")
        ->capture_default_str();
    app.add_option("--max-body-kb", max_body_kb, "largest request body")->capture_default_str();
    app.add_option("--max-frames", rules.replay.max_frames, "longest replay")
        ->capture_default_str();
    app.add_option("--rate", rules.submissions_per_minute, "submissions a minute per player")
        ->capture_default_str();
    app.add_option("--sign-in-rate", rules.sign_ins_per_minute, "sign-ins a minute per address")
        ->capture_default_str();
    app.add_option("--time-slack", rules.slack_seconds,
                   "seconds a run's play may differ from the wall time seen")
        ->capture_default_str();
    app.add_option("--verifiers", limits.at_once, "playbacks at once")->capture_default_str();
    app.add_option("--verify-seconds", limits.wall_seconds, "longest playback")
        ->capture_default_str();
    app.add_option("--verify-memory-mb", limits.memory_mb, "memory of a playback (0: no limit)")
        ->capture_default_str();
    // Returns from main on --help or a bad option, before the database is opened.
    CLI11_PARSE(app, argc, argv);
    http.max_body_bytes = max_body_kb << 10;
    // Set after parsing, so that --verify-seconds moves both limits.
    limits.cpu_seconds = limits.wall_seconds;

    // SIGTERM and SIGINT stop the server between requests; blocked here so that only the waiting
    // thread below takes them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGINT);
    // A new thread inherits the mask of the one that creates it, so this must come before the
    // first thread starts; sigwait also needs the signals blocked.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    // Writing to a client that has gone then returns an error instead of ending the process.
    signal(SIGPIPE, SIG_IGN);

    try {
        board::BoardStore store(board::open_database(db));
        board::RunVerifier verifier(game, limits);
        board::BoardService service(store, verifier,
                                    eng::directory_digest(eng::data_root() / "scenes"), rules);
        httplib::Server server;
        board::route(server, service, http);
        // The library listens with a queue of 5 waiting connections, which drops clients at
        // the first burst; the socket is kept to listen again with room for many.
        int listening = -1;
        // Called while the server makes its socket during the bind below, which is how the
        // descriptor gets out for the second listen.
        server.set_socket_options([&listening](int sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listening = sock;
        });
        // Either way `bound` ends as the real port, or negative when binding failed.
        int bound = port == 0 ? server.bind_to_any_port(listen) : port;
        if (port != 0 && !server.bind_to_port(listen, port)) bound = -1;
        if (bound < 0) {
            std::cerr << "driftwell-board: cannot listen on " << listen << ":" << port << "\n";
            return 1;
        }
        // On Linux a second listen on a listening socket only changes its queue length, which the
        // kernel may cap lower. It needs the bound socket, so it follows the bind.
        if (listening >= 0) ::listen(listening, 1024);
        // stop() makes listen_after_bind return, and main then ends with 0.
        std::thread stopper([&] {
            int got = 0;
            sigwait(&stop_signals, &got);
            server.stop();
        });
        stopper.detach();
        // Prints `bound` rather than `port`, so that whoever passed --port 0 can learn the number;
        // endl flushes it at once, even into a pipe.
        std::cout << "driftwell-board listening on " << listen << ":" << bound << std::endl;
        server.listen_after_bind();
    } catch (const std::exception& e) {
        std::cerr << "driftwell-board: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
