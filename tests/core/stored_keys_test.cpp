/*
 * Compares the table of stored keys with a separately written list of names and defaults, then
 * checks that written values win over those defaults. Both tests start an empty world, so no
 * seeded preference affects what read_pref() returns.
 */
#include "core/read_pref.h"
#include "tests/support/world_fixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// What an empty store reads: sound on, normal mode, vibration on, consent pending, every record
// and dress choice 0. Spelled out here apart from the table, so a mistyped name or default
// there shows.
struct Fresh {
    const char* name;
    int reads;
};
// Sound and GhostRider read 1, so a default lost to plain 0 would show on them. A key added to
// dw::stored::all needs a row here too.
constexpr Fresh fresh_installation[] = {
    {"CasualMode", 0},          {"Sound", 1},
    {"HighScore", 0},           {"HighVertScore", 0},
    {"LifeVertScore", 0},       {"casualHighScore", 0},
    {"casualHighVertScore", 0}, {"casualLifeVertScore", 0},
    {"DWVibrationOn", 0},       {"isDriftwellLandscape", 0},
    {"DriftwellConsent", 0},    {"PlayerHat", 0},
    {"PlayerGoggles", 0},       {"PlayerHead", 0},
    {"PlayerScarf", 0},         {"ReducedMotion", 0},
    {"FirstRunHintSeen", 0},    {"GhostRider", 1},
};

TEST(StoredKeys, TheTableHoldsEveryKeyOnceWithTheDefaultAFreshInstallationReads) {
    test::WorldFixture fx;
    eng::World& w = fx.start_empty();
    std::set<std::string> expected, listed;
    for (const Fresh& f : fresh_installation)
        expected.insert(f.name);
    for (const dw::StoredKey& key : dw::stored::all) {
        // insert() reports false for a name already present, exposing duplicates that the set
        // comparison below would hide.
        EXPECT_TRUE(listed.insert(std::string(key.name)).second) << key.name << " twice";
        EXPECT_TRUE(expected.count(std::string(key.name))) << key.name << " is no stored key";
    }
    // Catches the remaining case, a name expected here but absent from the table.
    EXPECT_EQ(listed, expected);
    for (const dw::StoredKey& key : dw::stored::all)
        for (const Fresh& f : fresh_installation)
            if (key.name == f.name) {
                EXPECT_EQ(dw::read_pref(w, key), f.reads) << f.name;
            }
}

TEST(StoredKeys, AWrittenValueReadsBackInsteadOfTheDefault) {
    test::WorldFixture fx;
    eng::World& w = fx.start_empty();
    // Each value differs from its default, 0 against 1 and 1 against 0, so a lost write cannot
    // pass.
    dw::write_pref(w, dw::stored::Sound, 0);
    dw::write_pref(w, dw::stored::CasualMode, 1);
    EXPECT_EQ(dw::read_pref(w, dw::stored::Sound), 0);
    EXPECT_EQ(dw::read_pref(w, dw::stored::CasualMode), 1);
    // An absent key would give back the fallback 7; 0 shows that a stored zero counts as a value.
    EXPECT_EQ(w.services().get<eng::PrefsStore>().get_int("Sound", 7), 0);
}

} // namespace
