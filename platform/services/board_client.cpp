#include "platform/services/board_client.h"

#include "platform/services/sha256.h"

#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <curl/curl.h>
#endif

#include <algorithm>
#include <utility>

namespace eng {

namespace {

using nlohmann::json;

struct Response {
    long status = 0; // 0: no answer (no network, no server)
    json body;
    std::string text; // the answer as it came
};

// Far above a board's page; a replay may be as large as the server takes a body (1 MiB by
// default), so it gets more room, still bounded before it is kept.
constexpr size_t max_answer_bytes = 1 << 20;
constexpr size_t max_replay_bytes = 8 << 20;

struct Collected {
    std::string text;
    size_t limit = max_answer_bytes;
};

#ifndef __EMSCRIPTEN__
size_t collect(char* data, size_t size, size_t count, void* into) {
    auto* answer = static_cast<Collected*>(into);
    if (answer->text.size() + size * count > answer->limit) return 0; // stops the transfer
    answer->text.append(data, size * count);
    return size * count;
}

// Stops a transfer once the client is closing, so quitting the game never waits on the network.
int abort_when_closing(void* closing, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(closing)->load() ? 1 : 0;
}

Response request(const std::string& url, const std::string& token, const std::string* body,
                 const std::atomic<bool>& closing, long timeout_ms = 60000,
                 size_t limit = max_answer_bytes) {
    CURL* curl = curl_easy_init();
    if (!curl) return {};
    Collected answer;
    answer.limit = limit;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    std::string bearer = "Authorization: Bearer " + token;
    if (!token.empty()) headers = curl_slist_append(headers, bearer.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 3000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout_ms);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abort_when_closing);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&closing));
    if (body) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    Response r;
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
        r.body = json::parse(answer.text, nullptr, false);
        r.text = std::move(answer.text);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return r;
}
#else
// The browser's own request, made on the client's thread (a worker), where a synchronous
// request is allowed and never holds up the page. Writes at most `capacity` bytes of the answer
// and returns its length, or -1 when there was no answer or it is larger than `capacity`;
// `status` is 0 without an answer.
EM_JS(int, browser_request,
      (const char* url, const char* token, const char* body, int body_size, int timeout_ms,
       char* answer, int capacity, int* status),
      {
          HEAP32[status >> 2] = 0;
          try {
              const xhr = new XMLHttpRequest();
              xhr.open(body ? "POST" : "GET", UTF8ToString(url), false);
              xhr.timeout = timeout_ms;
              xhr.setRequestHeader("Content-Type", "application/json");
              const bearer = UTF8ToString(token);
              if (bearer) xhr.setRequestHeader("Authorization", "Bearer " + bearer);
              xhr.send(body ? UTF8ToString(body, body_size) : null);
              const text = xhr.responseText || "";
              const size = lengthBytesUTF8(text);
              if (size > capacity) return -1;
              stringToUTF8(text, answer, capacity + 1);
              HEAP32[status >> 2] = xhr.status;
              return xhr.status ? size : -1;
          } catch (error) {
              return -1; // no network, no server, refused by the page's rules, or timed out
          }
      });

// A request under way cannot be stopped from another thread here, so closing the client (the
// page's sessions end for a replay) may wait for it: each is bounded, just past the server's
// longest playback of a submitted run.
constexpr long longest_browser_request_ms = 40000;

Response request(const std::string& url, const std::string& token, const std::string* body,
                 const std::atomic<bool>& closing, long timeout_ms = 60000,
                 size_t limit = max_answer_bytes) {
    if (closing.load()) return {};
    std::string answer(limit + 1, '\0');
    int status = 0;
    int size = browser_request(url.c_str(), token.c_str(), body ? body->c_str() : nullptr,
                               body ? static_cast<int>(body->size()) : 0,
                               static_cast<int>(std::min(timeout_ms, longest_browser_request_ms)),
                               answer.data(), static_cast<int>(limit), &status);
    if (size < 0 || status == 0) return {};
    answer.resize(static_cast<size_t>(size));
    json parsed = json::parse(answer, nullptr, false);
    return {status, std::move(parsed), std::move(answer)};
}
#endif

Response post(const std::string& url, const std::string& token, const json& body,
              const std::atomic<bool>& closing, long timeout_ms = 60000) {
    std::string text = body.dump();
    return request(url, token, &text, closing, timeout_ms);
}

// A final answer: the server took the run or refused it for good. No answer, a server trouble
// (5xx), a rate refusal or a lost token mean trying again later.
bool answered(long status) {
    return status != 0 && status < 500 && status != 429 && status != 401;
}

} // namespace

BoardClient::BoardClient(Settings settings) : settings_(std::move(settings)) {
    worker_ = std::thread([this] { work(); });
}

BoardClient::~BoardClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    closing_ = true;
    wake_.notify_all();
    worker_.join();
}

void BoardClient::run_started() {
    std::lock_guard lock(mutex_);
    jobs_.push_back({Job::Kind::start, {}, 0, 0, false, {}, {}});
    wake_.notify_all();
}

void BoardClient::run_finished(std::string replay, std::int64_t distance, std::int64_t stars,
                               bool daily) {
    std::lock_guard lock(mutex_);
    jobs_.push_back({Job::Kind::finish, std::move(replay), distance, stars, daily, {}, {}});
    ++waiting_;
    wake_.notify_all();
}

void BoardClient::refresh(std::vector<std::string> boards) {
    std::lock_guard lock(mutex_);
    jobs_.push_back({Job::Kind::refresh, {}, 0, 0, false, std::move(boards), {}});
    wake_.notify_all();
}

void BoardClient::download_replay(std::string digest) {
    std::lock_guard lock(mutex_);
    download_ = ReplayDownload{ReplayDownload::State::loading, digest, {}, {}};
    Job job{Job::Kind::download, {}, 0, 0, false, {}, {}};
    job.digest = std::move(digest);
    jobs_.push_back(std::move(job));
    wake_.notify_all();
}

std::optional<ReplayDownload> BoardClient::take_download() {
    std::lock_guard lock(mutex_);
    if (!download_ || download_->state == ReplayDownload::State::loading) return std::nullopt;
    return std::exchange(download_, std::nullopt);
}

bool BoardClient::downloading() const {
    std::lock_guard lock(mutex_);
    return download_ && download_->state == ReplayDownload::State::loading;
}

std::optional<SharedBoard> BoardClient::board(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = boards_.find(key);
    if (it == boards_.end()) return std::nullopt;
    return it->second;
}

std::string BoardClient::last_problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

std::optional<std::string> BoardClient::take_new_problem() {
    // A plain read first: the frame's usual answer costs no locked instruction.
    if (!new_problem_.load(std::memory_order_relaxed) || !new_problem_.exchange(false))
        return std::nullopt;
    return last_problem();
}

void BoardClient::note(std::string problem) {
    std::lock_guard lock(mutex_);
    problem_ = std::move(problem);
    new_problem_ = true;
}

void BoardClient::take_jobs(std::deque<Job>& jobs) {
    std::lock_guard lock(mutex_);
    while (!jobs_.empty()) {
        jobs.push_back(std::move(jobs_.front()));
        jobs_.pop_front();
    }
}

void BoardClient::work() {
    std::optional<Outbox> outbox;
    try {
        outbox.emplace(settings_.outbox);
        waiting_ += outbox->size();
        outbox_read_ = true;
        if (auto token = outbox->setting("token")) token_ = *token;
    } catch (const std::exception& e) {
        note(e.what());
        return;
    }
    signed_in_ = !token_.empty();
    auto retry = settings_.first_retry;
    for (;;) {
        std::deque<Job> jobs;
        take_jobs(jobs);
        for (Job& job : jobs)
            file(job, *outbox);
        {
            std::lock_guard lock(mutex_);
            if (stopping_ && jobs_.empty()) return;
        }
        std::int64_t before = outbox->size();
        bool sent = ensure_signed_in(*outbox) && send_oldest(*outbox);
        bool more = sent && outbox->size() > 0;
        if (sent && before > 0) boards_stale_ = true;
        if (sent && !more && boards_stale_) {
            fetch({"0", "1", "2", "3", "4", "5", "daily"});
            boards_stale_ = false;
        }
        retry = sent ? settings_.first_retry : std::min(retry * 2, settings_.longest_retry);
        std::unique_lock lock(mutex_);
        if (!more)
            wake_.wait_for(lock, sent ? settings_.longest_retry : retry,
                           [this] { return stopping_ || !jobs_.empty(); });
    }
}

void BoardClient::file(Job& job, Outbox& outbox) {
    switch (job.kind) {
    case Job::Kind::start: {
        run_id_.reset();
        if (!ensure_signed_in(outbox)) return; // offline: the run is sent later, unranked
        Response r = post(settings_.url + "/v1/runs/start", token_, json::object(), closing_);
        if (r.status == 201 && r.body.is_object() &&
            r.body.value("run", json()).is_number_integer())
            run_id_ = r.body["run"].get<std::int64_t>();
        return;
    }
    case Job::Kind::finish: {
        json body = {{"replay", std::move(job.replay)},
                     {"distance", job.distance},
                     {"stars", job.stars},
                     {"daily", job.daily}};
        if (run_id_) {
            // The end is told at once, so the server times the run right even when the replay
            // itself waits in the outbox.
            // Told even while the game closes (its last run ends then), within two seconds.
            static const std::atomic<bool> never{false};
            post(settings_.url + "/v1/runs/end", token_,
                 {{"run", *run_id_},
                  {"replay_sha256", sha256_hex(body["replay"].get<std::string>())}},
                 never, 2000);
            body["run"] = *run_id_;
        }
        run_id_.reset();
        try {
            outbox.add(body.dump());
        } catch (const std::exception& e) {
            --waiting_;
            note(std::string("a run could not be kept for sending: ") + e.what());
        }
        return;
    }
    case Job::Kind::refresh:
        if (ensure_signed_in(outbox)) fetch(job.boards);
        return;
    case Job::Kind::download:
        download(job.digest);
        return;
    }
}

bool BoardClient::ensure_signed_in(Outbox& outbox) {
    if (!token_.empty()) return true;
    Response r = post(settings_.url + "/v1/players", "", {{"name", settings_.player}}, closing_);
    if (r.status != 201 || !r.body.is_object() || !r.body.value("token", json()).is_string()) {
        note(r.status ? "the board server refused the sign-in (" + std::to_string(r.status) + ")"
                      : "the board server does not answer");
        return false;
    }
    token_ = r.body["token"];
    outbox.set_setting("token", token_);
    signed_in_ = true;
    return true;
}

bool BoardClient::send_oldest(Outbox& outbox) {
    std::optional<Outbox::Message> message = outbox.oldest();
    if (!message) return true;
    json body = json::parse(message->body, nullptr, false);
    Response r = body.is_object() ? post(settings_.url + "/v1/runs", token_, body, closing_)
                                  : Response{400, json(), {}};
    if (r.status == 401) {
        token_.clear(); // the server forgot us: sign in again, then send
        signed_in_ = false;
    }
    if (!answered(r.status)) {
        note(r.status ? "the board server answered " + std::to_string(r.status)
                      : "the board server does not answer");
        return false;
    }
    // Told before the run stops counting as waiting: whoever waits for the answer finds why.
    if (r.status != 200)
        note(r.body.is_object() ? r.body.value("reason", r.body.value("error", ""))
                                : "the board server refused a run");
    outbox.remove(message->id);
    --waiting_;
    return true;
}

namespace {

// A member the server may leave out; anything but a string reads as none.
std::string text_member(const json& row, const char* name) {
    auto it = row.find(name);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool is_digest(const std::string& digest) {
    return digest.size() == 64 && std::all_of(digest.begin(), digest.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

void BoardClient::download(const std::string& digest) {
    ReplayDownload done{ReplayDownload::State::failed, digest, {}, {}};
    if (!is_digest(digest)) {
        done.problem = "The board named this run in a way the game does not read.";
    } else {
        Response r = request(settings_.url + "/v1/runs/" + digest + "/replay", "", nullptr,
                             closing_, 60000, max_replay_bytes);
        if (r.status == 200) {
            done.state = ReplayDownload::State::ready;
            done.replay = std::move(r.text);
        } else if (r.status == 404) {
            done.problem = "The board no longer has this run.";
        } else if (r.status == 0) {
            done.problem = "The board server does not answer: try again later.";
        } else {
            done.problem = "The board server could not send this run (" + std::to_string(r.status) +
                           "): try again later.";
        }
    }
    std::lock_guard lock(mutex_);
    // Only the download last asked for is kept: one asked for since replaces this one.
    if (download_ && download_->digest == digest &&
        download_->state == ReplayDownload::State::loading)
        download_ = std::move(done);
}

void BoardClient::fetch(const std::vector<std::string>& boards) {
    for (const std::string& key : boards) {
        Response top =
            request(settings_.url + "/v1/boards/" + key + "?n=10", "", nullptr, closing_);
        Response own =
            request(settings_.url + "/v1/boards/" + key + "/around?n=1", token_, nullptr, closing_);
        if (top.status != 200 || !top.body.is_object()) continue;
        SharedBoard board;
        for (const json& row : top.body.value("rows", json::array()))
            if (row.is_object())
                board.top.push_back({row.value("rank", std::int64_t{0}), row.value("name", ""),
                                     row.value("score", std::int64_t{0}),
                                     text_member(row, "digest")});
        if (own.status == 200 && own.body.is_object() && own.body["rank"].is_number_integer()) {
            board.rank = own.body["rank"].get<std::int64_t>();
            board.score = own.body.value("score", std::int64_t{0});
        }
        std::lock_guard lock(mutex_);
        boards_[key] = std::move(board);
        ++boards_fetched_;
    }
}

} // namespace eng
