/*
 * Decides whether a submitted replay may rank, and answers sign-ins, run starts and board queries
 * from the store. A player signs in for a token, starts a run, tells its end with the replay's
 * digest, and then submits the replay. Submitting goes through submit_as, which limits the rate,
 * reads the text and looks for a duplicate, then through judge, which compares the claim with the
 * start, the clock and a playback, and last through the store's record, which writes scores. Times
 * come from the one injected clock, so tests or callers can control them all together.
 */
#include "server/board_service.h"

#include "platform/engine/random.h"
#include "platform/services/daily_seed.h"
#include "server/display_name.h"
#include "server/secrets.h"

#include <cstdio>

namespace board {

namespace {

using nlohmann::json;

Answer error(int status, std::string message) {
    return {status, {{"error", std::move(message)}}};
}

// The boards' keys: 0 to 5 as the game numbers them (three scores, normal then casual), and one
// daily board for each UTC day.
std::optional<std::string> board_key(std::string_view board, std::string_view day) {
    // The day matters to the daily board alone: "2" stays "2" whatever the day, "daily" becomes
    // "daily-2027-01-01", and "6" has no key. submit_as builds the same strings when it writes
    // scores, so the two must change together.
    if (board.size() == 1 && board[0] >= '0' && board[0] <= '5') return std::string(board);
    if (board == "daily") return "daily-" + std::string(day);
    return std::nullopt;
}

// Checks the shape, ten characters with digits around two dashes, and not the calendar: "2027-1-1"
// fails on its length.
bool is_day(std::string_view day) {
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (day[i] < '0' || day[i] > '9') return false;
    return true;
}

json rows_of(const std::vector<Standing>& rows) {
    json out = json::array();
    for (const Standing& s : rows) {
        json row = {{"rank", s.rank}, {"player", s.player}, {"name", s.name}, {"score", s.score}};
        // The run to race for this place, where one run made it.
        if (!s.digest.empty()) row["digest"] = s.digest;
        out.push_back(std::move(row));
    }
    return out;
}

// The "status" member is what submit uses to tell a verdict from an error, so it must be present
// here and absent from the answers made by error().
json verdict(const Submission& s, bool duplicate) {
    json out = {{"status", s.ranked ? "ranked" : "refused"},
                {"digest", s.digest},
                {"distance", s.distance},
                {"stars", s.stars},
                {"duplicate", duplicate}};
    if (!s.ranked) out["reason"] = s.reason;
    return out;
}

// Tells a missing or wrongly typed member apart from a zero. The number 3 is taken; 3.0 and "3"
// are not, as JSON reads them as a float and a string.
std::optional<std::int64_t> whole_member(const json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
}

std::string seconds_text(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

} // namespace

// The store and the verifier are held by reference and must outlive the service. Sign-ins and
// submissions have separate limiters, so using up one does not block the other.
BoardService::BoardService(BoardStore& store, RunVerifier& verifier, std::string scenes_digest,
                           ServiceRules rules, Clock clock)
    : store_(store), verifier_(verifier), scenes_digest_(std::move(scenes_digest)), rules_(rules),
      clock_(std::move(clock)), rate_(rules.submissions_per_minute),
      sign_in_rate_(rules.sign_ins_per_minute) {}

std::int64_t BoardService::now_ms() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock_().time_since_epoch())
        .count();
}

// The store knows tokens by their hash, so the token is hashed before the lookup. The length check
// comes first to avoid hashing text of arbitrary size.
std::optional<Player> BoardService::player_of(std::string_view token) {
    if (token.empty() || token.size() > 128) return std::nullopt;
    return store_.player_with_token(sha256_hex(token));
}

Answer BoardService::sign_in(const json& body, std::string_view address) {
    // The limiter counts by number, so the address is hashed to one. Two addresses that happen to
    // share a hash would share one allowance.
    std::int64_t key = static_cast<std::int64_t>(std::hash<std::string_view>{}(address));
    if (!sign_in_rate_.allow(key, static_cast<double>(now_ms()) / 1000.0))
        return error(429, "more than " + std::to_string(int(rules_.sign_ins_per_minute)) +
                              " sign-ins a minute from one address");
    auto name = body.find("name");
    if (name == body.end() || !name->is_string()) return error(400, "a \"name\" string is needed");
    const std::string& text = name->get_ref<const std::string&>();
    if (auto problem = display_name_problem(text)) return error(422, *problem);
    // The plain token leaves in this answer and just its hash is stored, so it cannot be told to
    // the player again later.
    std::string token = new_token();
    Player p = store_.add_player(text, sha256_hex(token), now_ms());
    return {201, {{"player", p.id}, {"name", p.name}, {"token", token}}};
}

Answer BoardService::start_run(std::string_view token) {
    auto player = player_of(token);
    if (!player) return error(401, "unknown or missing token");
    // The day is saved with the start, and judge later reads it from there. A daily run begun at
    // 23:58 UTC and sent after midnight is therefore still checked against the seed given here.
    std::string day = eng::utc_day(clock_());
    std::int64_t run = store_.start_run(player->id, now_ms(), day);
    return {201, {{"run", run}, {"day", day}, {"seed", eng::daily_seed(day)}}};
}

Answer BoardService::end_run(std::string_view token, const json& body) {
    auto player = player_of(token);
    if (!player) return error(401, "unknown or missing token");
    auto run = whole_member(body, "run");
    if (!run) return error(400, "a whole number \"run\" is needed");
    auto digest = body.find("replay_sha256");
    // A missing member and one that is not a string both become empty text, which the length check
    // then refuses.
    std::string committed =
        digest != body.end() && digest->is_string() ? digest->get<std::string>() : std::string();
    if (committed.size() != 64) return error(400, "a \"replay_sha256\" of 64 hex digits is needed");
    // The store matches the run and its player together, so another player's run, an unknown one
    // and one already used up by a ranked replay all get this same answer.
    if (!store_.end_run(*run, player->id, now_ms(), committed))
        return error(404, "no such run of yours");
    return {200, {{"run", *run}}};
}

Answer BoardService::my_runs(std::string_view token) {
    auto player = player_of(token);
    if (!player) return error(401, "unknown or missing token");
    json runs = json::array();
    for (const auto& r : store_.received(player->id, 100)) {
        json run = {
            {"digest", r.digest}, {"status", r.ranked ? "ranked" : "refused"}, {"times", r.times}};
        if (!r.ranked) run["reason"] = r.reason;
        runs.push_back(run);
    }
    return {200, {{"runs", runs}}};
}

Answer BoardService::submit(std::string_view token, const json& body) {
    auto player = player_of(token);
    if (!player) return error(401, "unknown or missing token");
    Answer answer = submit_as(*player, body);
    // Just verdicts are noted. Errors such as a rate refusal, an unreadable replay or a server
    // failure carry no "status" and leave no trace in the player's list.
    if (answer.body.contains("status")) {
        Submission seen;
        seen.digest = answer.body.value("digest", "");
        seen.ranked = answer.body["status"] == "ranked";
        // A ranked verdict has no "reason" member, so the default keeps this empty.
        seen.reason = answer.body.value("reason", "");
        seen.at_ms = now_ms();
        store_.note_received(player->id, seen);
    }
    return answer;
}

Answer BoardService::submit_as(const Player& player_row, const json& body) {
    const Player* player = &player_row;
    double now_s = static_cast<double>(now_ms()) / 1000.0;
    // Asked before the replay is read, hashed or played, so a flood of submissions is turned away
    // before that work.
    if (!rate_.allow(player->id, now_s))
        return error(429, "more than " + std::to_string(int(rules_.submissions_per_minute)) +
                              " submissions a minute");
    auto replay = body.find("replay");
    if (replay == body.end() || !replay->is_string())
        return error(400, "a \"replay\" string is needed");
    const std::string& text = replay->get_ref<const std::string&>();
    ReplayReading reading = read_replay_facts(text, rules_.replay);
    if (!reading.facts) return error(reading.too_long ? 413 : 422, reading.problem);
    // Two texts with the same canonical form count as one run. This digest identifies the stored
    // run; the one compared in judge is taken of the text exactly as sent.
    std::string digest = sha256_hex(canonical_replay(text));
    // A known run is answered from the store without playing it again, whoever sends it.
    if (auto earlier = store_.submission(digest)) return {200, verdict(*earlier, true)};
    std::string failure;
    std::optional<Submission> judged = judge(*player, body, *reading.facts, text, failure);
    // No verdict means the server could not judge, so nothing is stored and the player can send
    // the replay again.
    if (!judged) return error(503, failure);
    judged->digest = digest;
    // A refusal is answered and not kept: the same replay sent rightly (by its own player, in
    // time) may still rank.
    if (!judged->ranked) return {422, verdict(*judged, false)};
    std::vector<ScoreChange> changes;
    // Each mode has three boards in a row: best distance, best stars and summed distance. A casual
    // run of distance 1200 with 30 stars offers 1200 to board "3" and 30 to board "4", and adds
    // 1200 to board "5".
    int base = judged->mode == "casual" ? 3 : 0;
    changes.push_back({std::to_string(base), judged->distance, false});
    changes.push_back({std::to_string(base + 1), judged->stars, false});
    changes.push_back({std::to_string(base + 2), judged->distance, true});
    // judge sets the day just for a claim that passed the daily check, so other runs leave the
    // daily board alone.
    if (!judged->day.empty()) changes.push_back({"daily-" + judged->day, judged->distance, false});
    // A run that got this far has a start, so the 0 is never what reaches the store.
    std::int64_t run = whole_member(body, "run").value_or(0);
    Submission earlier;
    // The store checks for a duplicate again, because another request may have recorded the same
    // replay while this one was being played outside the store's lock. The start may have been
    // used up in the meantime too.
    switch (store_.record(*judged, text, run, changes, earlier)) {
    case BoardStore::Recorded::duplicate:
        return {200, verdict(earlier, true)};
    case BoardStore::Recorded::start_used:
        judged->ranked = false;
        judged->reason = "this run's start was already used by another replay";
        return {422, verdict(*judged, false)};
    case BoardStore::Recorded::stored:
        break;
    }
    return {200, verdict(*judged, false)};
}

// Goes from cheap checks to the costly one: the claim, the start, the times, the seed and the
// scene files are settled before the game is played. A refusal returns a verdict, while nullopt is
// kept for failures of the server itself.
std::optional<Submission> BoardService::judge(const Player& player, const json& body,
                                              const ReplayFacts& facts, std::string_view text,
                                              std::string& failure) {
    Submission s;
    s.player = player.id;
    s.mode = facts.mode;
    // Until the playback these are the replay's own figures, so an early refusal reports them; the
    // played values replace them further down.
    s.distance = facts.distance;
    s.stars = facts.stars;
    s.at_ms = now_ms();
    auto refuse = [&](std::string reason) {
        s.ranked = false;
        s.reason = std::move(reason);
        return s;
    };
    auto claimed_distance = whole_member(body, "distance");
    auto claimed_stars = whole_member(body, "stars");
    if (!claimed_distance || !claimed_stars)
        return refuse("a claim needs whole numbers \"distance\" and \"stars\"");
    bool daily = body.value("daily", false);

    auto run = whole_member(body, "run");
    std::optional<RunStart> start = run ? store_.run_start(*run, player.id) : std::nullopt;
    if (!start) return refuse("the server did not see this run start");
    // The wall time from the start to the end the game announced with this very replay's digest
    // (or, without one, to now): the replay itself may come much later, through the game's
    // outbox, but it had to be finished when its end was told.
    bool committed = start->ended_ms && start->committed == sha256_hex(text);
    // With a start at 1,000,000 ms and a matching end at 1,090,000 ms this is 90 s, however late
    // the replay arrives.
    double wall =
        static_cast<double>((committed ? *start->ended_ms : s.at_ms) - start->started_ms) / 1000.0;
    // With the default rules, 60 s of play allows 60 * 1.15 + 10 = 79 s of wall time; 80 s is
    // refused as slowed down.
    if (facts.game_seconds * rules_.slow_ratio + rules_.slack_seconds < wall)
        return refuse("played slower than real time: " + seconds_text(facts.game_seconds) +
                      " s of play took " + seconds_text(wall) + " s");
    // The opposite bound: 90 s of wall time allows 90 * 1.15 + 10 = 113.5 s of play, and a replay
    // holding more could not have been played since its start.
    if (facts.game_seconds > wall * rules_.slow_ratio + rules_.slack_seconds)
        return refuse("the replay holds " + seconds_text(facts.game_seconds) +
                      " s of play but its run started " + seconds_text(wall) + " s ago");
    if (daily) {
        // The replay records the generator's state and not the seed, so the day's seed is run
        // through the same generator and both halves of the state are compared.
        eng::Random::State expected = eng::Random(eng::daily_seed(start->day)).state();
        if (facts.mode != "normal" || facts.seed_a != expected.a || facts.seed_b != expected.b)
            return refuse("not a normal run on the daily seed of " + start->day);
        s.day = start->day;
    }
    if (facts.scenes != scenes_digest_)
        return refuse("the replay was played on other scene files (" + facts.scenes +
                      ") than the server's (" + scenes_digest_ + ")");

    // From here the playback decides, and its distance and stars are the ones that score.
    PlaybackEnding ending = verifier_.play(text, facts.frames);
    if (!ending.problem.empty()) {
        // This prefix is how the verifier's text separates a fault of the replay from a failure of
        // the server. If the wording changes there but not here, such refusals turn into 503
        // answers.
        if (ending.problem.starts_with("the game plays")) return refuse(ending.problem);
        failure = ending.problem;
        return std::nullopt;
    }
    if (!ending.distance || !ending.stars) return refuse("the replay never reached a run");
    s.distance = *ending.distance;
    s.stars = *ending.stars;
    // The match must be exact: a claim of 1200 against a playback of 1199 is refused.
    if (s.distance != *claimed_distance || s.stars != *claimed_stars)
        return refuse("claimed distance " + std::to_string(*claimed_distance) + " and " +
                      std::to_string(*claimed_stars) + " stars; the replay plays to distance " +
                      std::to_string(s.distance) + " and " + std::to_string(s.stars) + " stars");
    s.ranked = true;
    return s;
}

Answer BoardService::board(std::string_view board, std::string_view day, std::int64_t n) {
    // The view "day" may come to point into this string, so it has to live until the function
    // returns and cannot move inside the if.
    std::string today = eng::utc_day(clock_());
    if (day.empty()) day = today;
    // Checked for the numbered boards as well, although their keys ignore the day.
    if (!is_day(day)) return error(400, "a day is written 2027-01-01");
    auto key = board_key(board, day);
    if (!key) return error(404, "no board \"" + std::string(board) + "\": 0 to 5 or daily");
    return {200, {{"board", std::string(board)}, {"rows", rows_of(store_.top(*key, n))}}};
}

Answer BoardService::around(std::string_view token, std::string_view board, std::string_view day,
                            std::int64_t n) {
    auto player = player_of(token);
    if (!player) return error(401, "unknown or missing token");
    std::string today = eng::utc_day(clock_());
    if (day.empty()) day = today;
    if (!is_day(day)) return error(400, "a day is written 2027-01-01");
    auto key = board_key(board, day);
    if (!key) return error(404, "no board \"" + std::string(board) + "\": 0 to 5 or daily");
    auto own = store_.standing(*key, player->id);
    // Having no score is not an error: the answer is a 200 with a null rank and no rows, so the
    // client can tell it from a bad token or board.
    if (!own)
        return {200, {{"board", std::string(board)}, {"rank", nullptr}, {"rows", json::array()}}};
    return {200,
            {{"board", std::string(board)},
             {"rank", own->rank},
             {"score", own->score},
             {"rows", rows_of(store_.around(*key, *own, n))}}};
}

Answer BoardService::run(std::string_view digest) {
    auto s = store_.submission(digest);
    if (!s) return error(404, "no run with this digest");
    return {200, verdict(*s, false)};
}

// Nothing is found for a run that was not ranked; the route turns that into a 404.
std::optional<std::string> BoardService::replay(std::string_view digest) {
    return store_.replay(digest);
}

Answer BoardService::daily() {
    // Gives the same seed that start_run hands out on this day, without needing a token or opening
    // a run.
    std::string day = eng::utc_day(clock_());
    return {200, {{"day", day}, {"seed", eng::daily_seed(day)}}};
}

} // namespace board
