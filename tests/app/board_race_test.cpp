// Racing another player's ranked run from the shared boards, against a real board server on
// 127.0.0.1: player A's run is recorded and ranked, then player B's game, played here frame by
// frame, opens the boards, presses RACE with the keys, and races it.
#include "app/session.h"
#include "app/stage.h"
#include "platform/automation/ghost_track.h"
#include "platform/engine/world.h"
#include "platform/render/ui_draw_list.h"
#include "platform/services/board_client.h"
#include "platform/services/game_services.h"
#include "platform/ui/modal_layer.h"
#include "tests/support/run_binary.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using nlohmann::json;

int free_port() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    int port = ntohs(a.sin_port);
    close(s);
    return port;
}

// The board server built beside the game, on SQLite in the test's folder, stopped at the end.
class LocalBoard {
  public:
    LocalBoard(const std::filesystem::path& folder, int port) {
        std::string program =
            (std::filesystem::path(DRIFTWELL_BINARY).parent_path() / "driftwell-board").string();
        // It verifies with this very game; no memory bound on the playback, which a sanitized
        // build's shadow memory would break (the bound is the board tests' to check).
        std::vector<std::string> args = {program,
                                         "--db",
                                         "sqlite:" + (folder / "board.db").string(),
                                         "--port",
                                         std::to_string(port),
                                         "--game",
                                         DRIFTWELL_BINARY,
                                         "--verify-memory-mb",
                                         "0"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string log = (folder / "board.log").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~LocalBoard() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ > 0; }

  private:
    pid_t pid_ = -1;
};

// The variable the game reads its board address from, set for one test.
class BoardAddress {
  public:
    explicit BoardAddress(const std::string& url) { setenv("DRIFTWELL_BOARD_URL", url.c_str(), 1); }
    ~BoardAddress() { unsetenv("DRIFTWELL_BOARD_URL"); }
};

bool wait_until(const std::function<bool()>& done, int seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string texts_of(eng::World& world) {
    eng::UiDrawList list;
    world.services().get<eng::ModalLayer>().draw(list, world.screen());
    std::string out = "|";
    for (const eng::UiDraw& item : list.items)
        if (item.kind == eng::UiDraw::Kind::Text) out += item.text + "|";
    return out;
}

json read_json(const std::filesystem::path& file) {
    return json::parse(test::read_file(file));
}

// The obstacles and pickups the run's slope was made of, where they lie and how they look: what
// the draws at the run's load decide. The riders, the chasers and the counters follow the input.
std::multiset<std::string> slope_of(const json& dump) {
    std::multiset<std::string> out;
    for (const json& o : dump["objects"]) {
        std::string path = o["path"];
        if (path.find("/Stage/") == std::string::npos) continue;
        std::string sprite;
        if (o["components"].contains("SpriteRenderer"))
            sprite = o["components"]["SpriteRenderer"]["sprite"];
        out.insert(path + " " + o["position"].dump() + " " + sprite);
    }
    return out;
}

TEST(BoardRace, PlayerBRacesPlayerAsRankedRunOnItsSlopeWithItsGhost) {
    test::TempDir dir("race");
    int port = free_port();
    LocalBoard server(dir.path(), port);
    ASSERT_TRUE(server.started());
    std::string url = "http://127.0.0.1:" + std::to_string(port);

    // A plays and keeps a run; its own recording keeps its ghost beside it.
    std::filesystem::path a_data = dir / "a";
    ASSERT_EQ(test::run_driftwell({"--headless", "--scene", "1", "--seed", "17", "--autoplay",
                                   "--frames", "360", "--data-dir", a_data.string()})
                  .exit_code,
              0);
    std::string a_replay = test::read_file(a_data / "replays" / "run-000001.txt");
    eng::GhostTrack a_ghost = eng::load_ghost_track(a_data / "replays" / "best-normal.ghost");
    std::smatch result;
    ASSERT_TRUE(std::regex_search(a_replay, result, std::regex("\nresult ([0-9]+) ([0-9]+)\n")));
    {
        eng::BoardClient::Settings a;
        a.url = url;
        a.outbox = dir / "a-outbox.db";
        a.player = "Ann";
        a.first_retry = std::chrono::milliseconds(50);
        a.longest_retry = std::chrono::milliseconds(200);
        eng::BoardClient client(a);
        client.run_started();
        client.run_finished(a_replay, std::stoll(result[1]), std::stoll(result[2]), false);
        ASSERT_TRUE(wait_until([&] { return client.waiting() == 0; }, 60)) << client.last_problem();
        ASSERT_EQ(client.last_problem(), "") << "A's run did not rank";
    }

    // B's game, on its own folder, with the board set.
    BoardAddress address(url);
    std::filesystem::path b_data = dir / "b";
    test::write_file(dir / "b-script.txt", "1 dialog ACCEPT\n");
    app::Options options;
    options.headless = true;
    options.autoplay = true; // rides the race once it starts
    options.data_dir = b_data.string();
    options.script = (dir / "b-script.txt").string();
    options.dump = (dir / "b.json").string();
    app::Stage stage;
    app::load_stage(stage, true);
    app::Session b(options, stage, std::chrono::steady_clock::now());
    b.open();
    eng::World& world = b.world();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(b.play_frame());
    ASSERT_EQ(world.scene_index(), 0) << "B starts at home";

    // The boards as the leaderboards button shows them, once the server has answered: the
    // first shared board is the seventh page.
    auto& layer = world.services().get<eng::ModalLayer>();
    ASSERT_TRUE(wait_until(
        [&] {
            world.services().get<eng::GameServices>().show_leaderboards();
            for (int page = 0; page < 6; ++page)
                layer.enter();
            bool ready = texts_of(world).find("|RACE #1|") != std::string::npos;
            if (!ready) layer.back();
            b.play_frame();
            return ready;
        },
        60))
        << texts_of(world);
    // By the keys: <, >, the first row, RACE; Enter.
    for (int i = 0; i < 4; ++i)
        layer.step(1);
    layer.enter();
    EXPECT_NE(texts_of(world).find("LOADING"), std::string::npos) << texts_of(world);

    uint64_t loaded_at = 0;
    ASSERT_TRUE(wait_until(
        [&] {
            uint64_t frame = world.time().frame;
            if (!b.play_frame()) return true;
            if (world.scene_index() != 1) return false;
            loaded_at = frame;
            return true;
        },
        60));
    ASSERT_EQ(world.scene_index(), 1) << texts_of(world);
    const uint64_t raced_frames = 300;
    while (world.time().frame < loaded_at + raced_frames)
        ASSERT_TRUE(b.play_frame());
    app::Ending ending = b.close();
    EXPECT_EQ(ending.code, 0);

    // A's replay played back to the same frame of its run.
    std::filesystem::path a_run = dir / "a-run.txt";
    test::write_file(a_run, a_replay);
    ASSERT_EQ(
        test::run_driftwell({"--headless", "--replay", a_run.string(), "--frames",
                             std::to_string(raced_frames), "--dump", (dir / "a.json").string()})
            .exit_code,
        0);
    json a_dump = read_json(dir / "a.json");
    json b_dump = read_json(dir / "b.json");
    EXPECT_EQ(b_dump["frame"].get<uint64_t>() - loaded_at, a_dump["frame"].get<uint64_t>());
    std::multiset<std::string> a_slope = slope_of(a_dump), b_slope = slope_of(b_dump);
    EXPECT_GT(a_slope.size(), 20u);
    EXPECT_EQ(a_slope, b_slope) << "B's run is not on A's slope";

    // The ghost B saw was A's rider, frame for frame since each run started.
    const json& race = b_dump["platform"]["race"];
    ASSERT_TRUE(race.is_object()) << b_dump["platform"].dump();
    ASSERT_TRUE(race["frame"].is_number_integer()) << race.dump();
    size_t frame = race["frame"];
    ASSERT_LT(frame, a_ghost.poses.size());
    const eng::Affine& p = a_ghost.poses[frame].placement;
    EXPECT_EQ(race["ghost"], json::array({p.a, p.b, p.c, p.d, p.tx, p.ty})) << race.dump();

    // B's race is an ordinary run: kept on B's folder, on A's seed.
    std::string b_replay = test::read_file(b_data / "replays" / "run-000001.txt");
    auto seed_of = [](const std::string& text) {
        std::smatch m;
        std::regex_search(text, m, std::regex("\nseed [0-9a-f]+ [0-9a-f]+\n"));
        return m.str();
    };
    EXPECT_EQ(seed_of(b_replay), seed_of(a_replay));
    // And it plays back as it was played, as the board server will play it to rank it.
    std::filesystem::path b_run = dir / "b-run.txt";
    test::write_file(b_run, b_replay);
    test::RunResult replayed = test::run_driftwell({"--headless", "--replay", b_run.string()});
    EXPECT_EQ(replayed.exit_code, 0) << replayed.output;
}

} // namespace
