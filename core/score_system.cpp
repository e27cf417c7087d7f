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

void show(const eng::Ref<eng::UiText>& text, int value) {
    if (text) text->set_text(std::to_string(value));
}

} // namespace

void ScoreSystem::describe(eng::TypeBuilder<ScoreSystem>& t) {
    t.field("player", &ScoreSystem::player)
        .optional("found at start: the world's Player")
        .field("gameController", &ScoreSystem::gameController)
        .optional("found at start: the world's GameController")
        .field("vertScore", &ScoreSystem::vertScore)
        .field("vertScoretext", &ScoreSystem::vertScoretext)
        .field("highScore", &ScoreSystem::highScore)
        .field("highVertScore", &ScoreSystem::highVertScore)
        .field("lifeVertScore", &ScoreSystem::lifeVertScore)
        .field("casualhighScore", &ScoreSystem::casualhighScore)
        .field("casualhighVertScore", &ScoreSystem::casualhighVertScore)
        .field("casuallifeVertScore", &ScoreSystem::casuallifeVertScore)
        .method("VertScoreUpdater", &ScoreSystem::VertScoreUpdater);
}

void ScoreSystem::start() {
    player = Player::Instance(world());
    vertScore = 0;
    invoke_repeating("VertScoreUpdater", 1.0f, 0.5f);
    gameController = GameController::Instance(world());
    eng::World& w = world();
    show(highScore, read_pref(w, stored::HighScore));
    show(highVertScore, read_pref(w, stored::HighVertScore));
    show(lifeVertScore, read_pref(w, stored::LifeVertScore));
    show(casualhighScore, read_pref(w, stored::casualHighScore));
    show(casualhighVertScore, read_pref(w, stored::casualHighVertScore));
    show(casuallifeVertScore, read_pref(w, stored::casualLifeVertScore));
}

bool ScoreSystem::running() const {
    return player && player->readyToGo && !player->isDead;
}

// A burst doubles the run distance, not the lifetime one.
void ScoreSystem::VertScoreUpdater() {
    if (!running()) return;
    vertScore += player->isspeedboost == 1 ? 2 : (player->isspeedboost == 0 ? 1 : 0);
    eng::World& w = world();
    const StoredKey& life_key =
        read_pref(w, stored::CasualMode) != 0 ? stored::casualLifeVertScore : stored::LifeVertScore;
    write_pref(w, life_key, read_pref(w, life_key) + 1);
    if (read_pref(w, stored::CasualMode) != 0) return;
    for (const char* title : club_titles)
        increment(title, 1);
}

void ScoreSystem::update() {
    show(vertScoretext, vertScore);
    if (read_pref(world(), stored::CasualMode) != 0)
        casualScoring();
    else
        normalScoring();
}

// Thresholds are equalities: one passed over by a burst counts nothing for this run.
void ScoreSystem::normalScoring() {
    eng::World& w = world();
    if (player) player->checkforad = vertScore;
    if (player) player->newvertscoreGC = read_pref(w, stored::LifeVertScore);
    int stars = gameController ? gameController->totalStars : 0;
    show(lifeVertScore, read_pref(w, stored::LifeVertScore));
    for (const Threshold& t : star_thresholds)
        if (t.value == stars) increment(t.title, t.value);
    for (const Threshold& t : distance_thresholds) {
        if (t.value != vertScore) continue;
        increment(t.title, t.value);
        if (t.value == analytics_distance)
            w.services().get<eng::Analytics>().level_complete("Achievement", "score",
                                                              analytics_distance);
    }
    if (stars > read_pref(w, stored::HighScore)) {
        write_pref(w, stored::HighScore, stars);
        show(highScore, stars);
    }
    if (vertScore > read_pref(w, stored::HighVertScore)) {
        write_pref(w, stored::HighVertScore, vertScore);
        show(highVertScore, vertScore);
    }
}

void ScoreSystem::casualScoring() {
    eng::World& w = world();
    if (player) player->checkforad = vertScore;
    if (player) player->casualnewvertscoreGC = read_pref(w, stored::casualLifeVertScore);
    int stars = gameController ? gameController->totalStars : 0;
    show(casuallifeVertScore, read_pref(w, stored::casualLifeVertScore));
    if (stars > read_pref(w, stored::casualHighScore)) {
        write_pref(w, stored::casualHighScore, stars);
        show(casualhighScore, stars);
    }
    if (vertScore > read_pref(w, stored::casualHighVertScore)) {
        write_pref(w, stored::casualHighVertScore, vertScore);
        show(casualhighVertScore, vertScore);
    }
}

void ScoreSystem::increment(const char* title, int amount) {
    world().services().get<eng::Achievements>().increment(title, amount);
}

} // namespace dw
