/*
 * Counts the run distance and keeps it, the star total and the lifetime distance on screen and in
 * the preference store. Two paths share vert_score: a repeating timer set up in start advances it,
 * while update shows it every frame, hands it to the Player and compares it with the stored
 * record. The stored CasualMode value picks the set of keys in use, and achievements and analytics
 * are fed only when it is 0.
 */
#include "core/score_system.h"

#include "core/game_controller.h"
#include "core/player.h"
#include "core/read_pref.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/store/achievements.h"
#include "platform/store/analytics.h"
#include "platform/ui/ui_text.h"

#include <string>

namespace dw {

namespace {

// The value serves twice: as the score that has to be matched and as the amount reported. A star
// total of 50 matches "Rising Star" and passes 50 to increment.
struct Threshold {
    int value;
    const char* title;
};

// Distance ticks in normal mode, over all runs.
constexpr const char* club_titles[] = {"500 Club",  "1K Club",         "5K Club",   "10K Club",
                                       "25K Club",  "50K Club",        "100K Club", "250K Club",
                                       "500K Club", "Millionaire Club"};

constexpr Threshold star_thresholds[] = {
    {1, "Newbie"},     {25, "Hobbyist"},   {50, "Rising Star"}, {100, "Adventurer"},
    {200, "Explorer"}, {300, "Rock Star"}, {500, "Super Star"}};

constexpr Threshold distance_thresholds[] = {
    {15, "Puppy"},     {50, "Novice"},  {150, "Intermediate"}, {300, "Expert"},    {600, "Extreme"},
    {1000, "Hot Dog"}, {1500, "Crazy"}, {2500, "Insane"},      {5000, "Ludicrous"}};

constexpr int analytics_distance = 300;

// A text the scene left unset is skipped, so a scene may show just some of the scores.
void show(const eng::Ref<eng::UiText>& text, int value) {
    if (text) text->set_text(std::to_string(value));
}

} // namespace

void ScoreSystem::describe(eng::TypeBuilder<ScoreSystem>& t) {
    t.field("player", &ScoreSystem::player)
        .optional("found at start: the world's Player")
        .field("gameController", &ScoreSystem::game_controller)
        .optional("found at start: the world's GameController")
        .field("vertScore", &ScoreSystem::vert_score)
        .field("vertScoretext", &ScoreSystem::vert_score_text)
        .field("highScore", &ScoreSystem::high_score_text)
        .field("highVertScore", &ScoreSystem::high_vert_score_text)
        .field("lifeVertScore", &ScoreSystem::life_vert_score_text)
        .field("casualhighScore", &ScoreSystem::casual_high_score_text)
        .field("casualhighVertScore", &ScoreSystem::casual_high_vert_score_text)
        .field("casuallifeVertScore", &ScoreSystem::casual_life_vert_score_text)
        .method("VertScoreUpdater", &ScoreSystem::vert_score_updater);
}

void ScoreSystem::start() {
    player = Player::instance_of(world());
    vert_score = 0;
    // The first tick comes after 1 second, then one every half second. The string has to stay the
    // same as the method name given in describe.
    invoke_repeating("VertScoreUpdater", 1.0f, 0.5f);
    game_controller = GameController::instance_of(world());
    eng::World& w = world();
    show(high_score_text, read_pref(w, stored::HighScore));
    show(high_vert_score_text, read_pref(w, stored::HighVertScore));
    show(life_vert_score_text, read_pref(w, stored::LifeVertScore));
    show(casual_high_score_text, read_pref(w, stored::casualHighScore));
    show(casual_high_vert_score_text, read_pref(w, stored::casualHighVertScore));
    show(casual_life_vert_score_text, read_pref(w, stored::casualLifeVertScore));
}

bool ScoreSystem::running() const {
    return player && player->ready_to_go && !player->is_dead;
}

// A burst doubles the run distance, not the lifetime one.
void ScoreSystem::vert_score_updater() {
    // The timer keeps ticking before the Player is ready and after its death; those ticks must
    // leave the run, lifetime and club totals untouched.
    if (!running()) return;
    // With a burst on, 14 becomes 16, so the equality test for 15 ("Puppy") is never met in that
    // run. A burst value other than 0 or 1 adds nothing here, though the lifetime distance below
    // still grows by 1.
    vert_score += player->speed_boosting == Player::SpeedBurst::on    ? 2
                  : player->speed_boosting == Player::SpeedBurst::off ? 1
                                                                      : 0;
    eng::World& w = world();
    const StoredKey& life_key =
        read_pref(w, stored::CasualMode) != 0 ? stored::casualLifeVertScore : stored::LifeVertScore;
    write_pref(w, life_key, read_pref(w, life_key) + 1);
    // Casual ticks stop here, after their own lifetime key has been raised, so they give the clubs
    // no progress.
    if (read_pref(w, stored::CasualMode) != 0) return;
    for (const char* title : club_titles)
        increment(title, 1);
}

void ScoreSystem::update() {
    show(vert_score_text, vert_score);
    // The mode is read afresh each frame, so a changed setting moves scoring to the other keys
    // without resetting vert_score.
    if (read_pref(world(), stored::CasualMode) != 0)
        casual_scoring();
    else
        normal_scoring();
}

// Thresholds are equalities: one passed over by a burst counts nothing for this run.
void ScoreSystem::normal_scoring() {
    eng::World& w = world();
    if (player) player->submitted_distance = vert_score;
    if (player) player->new_vert_score = read_pref(w, stored::LifeVertScore);
    // Without a controller the star total is 0, which matches no star threshold, the lowest being
    // 1.
    int stars = game_controller ? game_controller->total_stars : 0;
    show(life_vert_score_text, read_pref(w, stored::LifeVertScore));
    for (const Threshold& t : star_thresholds)
        if (t.value == stars) increment(t.title, t.value);
    for (const Threshold& t : distance_thresholds) {
        if (t.value != vert_score) continue;
        increment(t.title, t.value);
        if (t.value == analytics_distance)
            w.services().get<eng::Analytics>().level_complete("Achievement", "score",
                                                              analytics_distance);
    }
    // Records are written during the run, as soon as they are beaten. The comparison is strict:
    // with 40 stored, 40 stars write nothing and 41 store the new record, after which the same
    // total no longer passes.
    if (stars > read_pref(w, stored::HighScore)) {
        write_pref(w, stored::HighScore, stars);
        show(high_score_text, stars);
    }
    if (vert_score > read_pref(w, stored::HighVertScore)) {
        write_pref(w, stored::HighVertScore, vert_score);
        show(high_vert_score_text, vert_score);
    }
}

// Follows the same steps as normal_scoring on the casual keys, but without the threshold loops, so
// nothing is reported from here.
void ScoreSystem::casual_scoring() {
    eng::World& w = world();
    if (player) player->submitted_distance = vert_score;
    if (player) player->casual_new_vert_score = read_pref(w, stored::casualLifeVertScore);
    int stars = game_controller ? game_controller->total_stars : 0;
    show(casual_life_vert_score_text, read_pref(w, stored::casualLifeVertScore));
    if (stars > read_pref(w, stored::casualHighScore)) {
        write_pref(w, stored::casualHighScore, stars);
        show(casual_high_score_text, stars);
    }
    if (vert_score > read_pref(w, stored::casualHighVertScore)) {
        write_pref(w, stored::casualHighVertScore, vert_score);
        show(casual_high_vert_score_text, vert_score);
    }
}

void ScoreSystem::increment(const char* title, int amount) {
    world().services().get<eng::Achievements>().increment(title, amount);
}

} // namespace dw
