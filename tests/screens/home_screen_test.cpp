/*
 * Drives the home screen's consent dialog, sound switch, links, sign-in and rating button on the
 * small scene of HomeRig. A test stores preferences first, opens the screen, acts on a component
 * or a dialog button, and then reads the outcome from the preferences, the platform record or the
 * dialog. The rig's preferences and record outlive a reload, so what the second home screen does
 * shows what was remembered. The address tests need no scene: they hand from_environment a lookup
 * function in place of the real environment.
 */
#include "platform/services/browser.h"
#include "platform/services/outside_services.h"
#include "platform/services/rating_prompt.h"
#include "platform/ui/ui_image.h"
#include "screens/home_consent_popup.h"
#include "screens/home_external_url_btn.h"
#include "screens/home_launch_game_center.h"
#include "screens/home_script.h"
#include "tests/screens/home_rig.h"

#include <gtest/gtest.h>

namespace {

// Keeps the "connect" entries only, in the order of the record, so the length of the result tells
// how often the component connected and each element which consent it passed.
std::vector<std::string> consents_given(const eng::PlatformRecord& record) {
    std::vector<std::string> out;
    for (const eng::Json& e : record.entries("advertising"))
        if (e["call"] == "connect") out.push_back(e["consent"]);
    return out;
}

// Drops no entry, so comparing the result with a list also proves that no further page was opened.
std::vector<std::string> opened(const eng::PlatformRecord& record) {
    std::vector<std::string> out;
    for (const eng::Json& e : record.entries("openedAddresses"))
        out.push_back(e["url"]);
    return out;
}

TEST(ConsentDialog, AFreshStoreAsksWithTheExactTextsAndTwoButtons) {
    test::HomeRig rig;
    rig.open();
    ASSERT_TRUE(rig.consent_shown());
    eng::Json shown = rig.dialog().to_json();
    std::string message = shown["message"];
    // rfind with position 0 can match at the very start only, so this is a prefix test: 0 means
    // the message begins with the text.
    EXPECT_EQ(message.rfind("We do not sell personal information to third party vendors.\n\n", 0),
              0u);
    // The blank before the line breaks is part of the expected text. It passes the double-blank
    // check below because a line break follows it, not another blank.
    EXPECT_NE(message.find(" \n\nMore information can be found in our Privacy Policy.\n\nTo "
                           "continue playing, you need to confirm that you have read and agree "
                           "to our Privacy Policy."),
              std::string::npos);
    // One blank between words, and no blank line left hanging under the last paragraph.
    EXPECT_EQ(message.find("  "), std::string::npos) << message;
    // The ending is 15 characters long, so a trailing blank or line break would shift the cut and
    // fail the comparison.
    EXPECT_EQ(message.substr(message.size() - 15), "Privacy Policy.");
    // Four paragraphs; the second says what this build does with the player's data.
    EXPECT_NE(message.find("sends nothing anywhere"), std::string::npos);
    // The labels are compared as a list, so their order counts as well as their wording.
    EXPECT_EQ(rig.dialog().labels(), (std::vector<std::string>{"ACCEPT", "PRIVACY POLICY"}));
    EXPECT_FALSE(rig.prefs->has("DriftwellConsent")); // nothing stored by asking
}

// With a board server set, runs leave the device: the dialog says where, and not "nothing".
TEST(ConsentDialog, SaysWhereRunsGoWhenABoardServerIsSet) {
    // The text is asked of the class itself, so both versions can be compared without opening a
    // home screen.
    std::string alone = dw::ConsetFormPopup::message("");
    std::string shared = dw::ConsetFormPopup::message("https://board.test");
    EXPECT_NE(alone.find("sends nothing anywhere"), std::string::npos) << alone;
    EXPECT_EQ(shared.find("sends nothing"), std::string::npos) << shared;
    // The full stop is matched together with the address, so the address has to close its
    // sentence.
    EXPECT_NE(shared.find("goes to the shared leaderboards at https://board.test."),
              std::string::npos)
        << shared;
    EXPECT_EQ(shared.find("  "), std::string::npos) << shared;
}

TEST(ConsentDialog, AcceptIsRememberedWhilePolicyOrADismissalAsksAgainAtTheNextLoad) {
    struct Case {
        const char* answer; // a button label, or "" for a dismissal
        bool asked_again;
        std::vector<std::string> pages;
    } cases[] = {
        {"ACCEPT", false, {}}, {"PRIVACY POLICY", true, {"https://policy.test/"}}, {"", true, {}}};
    // Each answer gets a rig of its own, since a consent stored by one case would keep the dialog
    // away in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        test::HomeRig rig;
        rig.open();
        ASSERT_TRUE(rig.consent_shown());
        if (*c.answer)
            ASSERT_TRUE(rig.dialog().press_button(c.answer));
        else
            ASSERT_TRUE(rig.dialog().cancel());
        EXPECT_FALSE(rig.dialog().is_open());
        // Only "ACCEPT" leaves a 1 behind. Reading the policy is not an agreement, so it has to
        // read as 0 just like a dismissal.
        EXPECT_EQ(rig.prefs->get_int("DriftwellConsent"), c.asked_again ? 0 : 1);
        EXPECT_EQ(opened(rig.record), c.pages);
        // Two reloads, because the first shows whether the answer was kept and the second that
        // showing the screen again changed nothing: an unanswered dialog must not count as an
        // answer.
        rig.reload();
        EXPECT_EQ(rig.consent_shown(), c.asked_again);
        rig.reload();
        EXPECT_EQ(rig.consent_shown(), c.asked_again);
    }
}

TEST(ConsentDialog, AnyNonZeroStoredValueKeepsItAway) {
    // The rule is "not zero", neither "exactly 1" nor "positive": 2 and -1 count as consent too,
    // and 1 << 30 (1073741824) shows that a large value does as well.
    for (int stored : {1, 2, -1, 1 << 30}) {
        SCOPED_TRACE(stored);
        test::HomeRig rig;
        rig.open(stored);
        EXPECT_FALSE(rig.dialog().is_open());
    }
    // A zero stored outright has to act like a store with no value at all.
    test::HomeRig rig;
    rig.open(0);
    EXPECT_TRUE(rig.consent_shown());
}

// The consent the advertising component hears is the one the player gave: none until "ACCEPT",
// and "1" from the first home screen after it.
TEST(HomeScreen, TellsTheAdvertisingComponentTheRealConsentBeforeAndAfterAccepting) {
    // Each load of the home screen connects once with the consent stored at that moment, so the
    // list grows by one element per load: "0" on opening, "0" after the first reload, "1" after
    // the second.
    test::HomeRig rig;
    rig.open();
    EXPECT_EQ(consents_given(rig.record), std::vector<std::string>{"0"});
    rig.reload(); // dismissed by leaving: still no consent
    EXPECT_EQ(consents_given(rig.record), (std::vector<std::string>{"0", "0"}));
    // The component has already connected for this load, so the answer reaches it at the next one.
    // Were "ACCEPT" to connect at once as well, the list below would hold four entries instead of
    // three.
    ASSERT_TRUE(rig.dialog().press_button("ACCEPT"));
    rig.reload();
    EXPECT_EQ(consents_given(rig.record), (std::vector<std::string>{"0", "0", "1"}));
    EXPECT_EQ(rig.outside->advertising().consent(), "1");

    // A second rig has its own store and record, so its list starts empty and the very first
    // connect must already carry "1".
    test::HomeRig accepted_before;
    accepted_before.open(1);
    EXPECT_EQ(consents_given(accepted_before.record), std::vector<std::string>{"1"});
}

TEST(HomeScreen, ArrivingFromAPausedRunSetsTheGameTimeScaleBackToOne) {
    test::HomeRig rig;
    eng::World& w = rig.open(1);
    // A scale of 0 is what a paused run leaves behind. The reload loads the scene into the same
    // world, so the reference w stays good and the value can be read after it.
    w.set_time_scale(0);
    rig.reload();
    EXPECT_EQ(w.time().scale, 1);
}

TEST(HomeScreen, PlayLoadsTheRunScene) {
    test::HomeRig rig;
    eng::World& w = rig.open(1);
    rig.component<dw::HomeScript>("Home").play_game();
    // The new scene is looked for after a frame has run. That "Home" is gone shows that the run
    // scene replaced the home scene and was not added to it.
    rig.fx.frames(1);
    EXPECT_NE(w.find("Run"), nullptr);
    EXPECT_EQ(w.find("Home"), nullptr);
}

TEST(HomeScreen, TheSoundSwitchStoresShowsAndPlays) {
    {
        test::HomeRig rig; // absent: sound on, the music plays
        rig.open(1);
        EXPECT_EQ(rig.component<eng::UiImage>("Canvas/Sound").sprite, rig.fx.assets.sprite("on"));
        EXPECT_TRUE(rig.source("Theme").is_playing());
    }
    test::HomeRig rig;
    // Starting from a stored 0 makes the first switch below go to on, so both directions are
    // covered in one rig.
    rig.prefs->set_int("Sound", 0);
    rig.open(1);
    // The pictures are compared by pointer, so the button must show the very sprites held by the
    // asset store.
    const eng::Sprite* on = rig.fx.assets.sprite("on");
    const eng::Sprite* off = rig.fx.assets.sprite("off");
    auto& home = rig.component<dw::HomeScript>("Home");
    auto& picture = rig.component<eng::UiImage>("Canvas/Sound");
    EXPECT_EQ(picture.sprite, off);
    EXPECT_FALSE(rig.source("Theme").is_playing());

    home.on_off_sound(); // on: stored, the click and the music play
    EXPECT_EQ(rig.prefs->get_int("Sound"), 1);
    EXPECT_EQ(picture.sprite, on);
    EXPECT_EQ(rig.source("Click").playCount, 1);
    EXPECT_TRUE(rig.source("Theme").is_playing());

    home.on_off_sound(); // off: stored, the music pauses, no click
    EXPECT_EQ(rig.prefs->get_int("Sound"), 0);
    EXPECT_EQ(picture.sprite, off);
    // Still 1 from the switch to on: switching off must stay silent.
    EXPECT_EQ(rig.source("Click").playCount, 1);
    EXPECT_FALSE(rig.source("Theme").is_playing());

    rig.prefs->set_int("Sound", 7); // anything but exactly 1 counts as off
    home.on_off_sound();
    EXPECT_EQ(rig.prefs->get_int("Sound"), 1);
    // The reloaded screen has only the stored 1 to go by when it starts the music. The references
    // home and picture belong to the objects of the earlier load and must not be used from here
    // on.
    rig.reload();
    EXPECT_TRUE(rig.source("Theme").is_playing());
}

TEST(HomeScreen, SignsInAtEachLoadAndTheLeaderboardsButtonOpensTheScreen) {
    test::HomeRig rig;
    rig.open(1);
    rig.reload();
    // One sign-in for the opening and one for the reload.
    EXPECT_EQ(rig.record.count("signIn"), 2u);
    EXPECT_TRUE(rig.outside->game_services().signed_in());
    rig.component<dw::LaunchGameCenter>("Links").launch_game_center();
    EXPECT_TRUE(rig.outside->overlays().leaderboards().is_open());
}

TEST(HomeScreen, TheLinksOpenTheirPages) {
    test::HomeRig rig;
    rig.open(1);
    auto& links = rig.component<dw::ExternalURLBTN>("Links");
    links.open_terms_and_conditions();
    links.open_facebook_app();
    links.open_info_button();
    // The whole list is compared, so each link must open one page, in the order of the three
    // calls.
    EXPECT_EQ(opened(rig.record),
              (std::vector<std::string>{"https://policy.test/", "https://social.test/",
                                        "https://maker.test/"}));
}

// The game-over screen's request waits for enough game-overs and days, and for a player who
// has not said never; the rate button does not.
TEST(HomeScreen, TheRateButtonShowsTheRatingPromptWhateverItsConditions) {
    for (bool said_never : {false, true}) {
        SCOPED_TRACE(said_never);
        test::HomeRig rig;
        rig.open(1);
        if (said_never) rig.prefs->set_int(eng::RatingPrompt::done_key, 1);
        // With the prompt's own conditions unmet in both rounds, and the consent already stored,
        // the dialog below can only come from the button.
        EXPECT_FALSE(rig.outside->rating_prompt().due());
        rig.component<dw::ExternalURLBTN>("Links").rate_driftwell();
        ASSERT_TRUE(rig.dialog().is_open());
        // The consent question and the rating prompt use the same dialog object, so the title is
        // what tells them apart.
        EXPECT_NE(rig.dialog().to_json()["title"], "WE VALUE YOUR PRIVACY ");
    }
}

TEST(HomeAddresses, EachAddressIsReplacedByAWebAddressFromTheEnvironment) {
    eng::Log log;
    log.set_echo(false);
    std::map<std::string, std::string> env = {{"DRIFTWELL_PRIVACY_URL", "https://a.test/p"},
                                              {"DRIFTWELL_SOCIAL_URL", "javascript:alert(1)"},
                                              {"DRIFTWELL_SITE_URL", ""},
                                              {"DRIFTWELL_STORE_URL", "http://b.test/s"}};
    // A name that is not in the map gives an empty string, so from_environment sees an unset
    // variable and an empty one alike.
    dw::HomeAddresses a = dw::HomeAddresses::from_environment(log, [&](const char* name) {
        auto it = env.find(name);
        return it == env.end() ? std::string() : it->second;
    });
    // The fallback values are taken from a default-made object, so the test does not repeat them
    // and still holds when they change.
    dw::HomeAddresses defaults;
    EXPECT_EQ(a.privacyPolicy, "https://a.test/p");
    EXPECT_EQ(a.socialPage, defaults.socialPage); // not a web address: refused and logged
    EXPECT_EQ(a.makerSite, defaults.makerSite);
    EXPECT_EQ(a.storePage, "http://b.test/s");
    // Exactly one line, the refused social address: an accepted address or one left at its default
    // must not be logged.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("DRIFTWELL_SOCIAL_URL"), std::string::npos);
}

// The board server is off unless a web address is set; a trailing slash is dropped so that the
// client's paths join cleanly.
TEST(HomeAddresses, TheBoardServerIsOffUnlessAWebAddressIsSet) {
    struct Case {
        const char* value;
        const char* expected;
    } cases[] = {{"", ""},
                 {"http://127.0.0.1:8090/", "http://127.0.0.1:8090"},
                 {"https://boards.test", "https://boards.test"},
                 {"file:///etc/passwd", ""}};
    for (const Case& c : cases) {
        eng::Log log;
        log.set_echo(false);
        dw::HomeAddresses a = dw::HomeAddresses::from_environment(log, [&](const char* name) {
            // Only the board variable gets the value of the case, so the other addresses have no
            // part in the result.
            return std::string(name) == "DRIFTWELL_BOARD_URL" ? c.value : "";
        });
        EXPECT_EQ(a.boardServer, c.expected) << c.value;
    }
}

} // namespace

// A page opens outside the game: a short notice says whether the browser took it.
TEST(HomeScreenLinks, SayWhetherThePageOpened) {
    for (bool browser_answers : {true, false}) {
        SCOPED_TRACE(browser_answers);
        test::HomeRig rig;
        // The last argument takes the place of starting a real browser: its return value plays the
        // part of whether one answered.
        eng::Browser browser(rig.record, rig.fx.game->log(), false,
                             [&](const std::vector<std::string>&) { return browser_answers; });
        // Provided before the scene opens, so that the home components meet this browser from
        // their first frame.
        rig.fx.world->services().provide(&browser);
        rig.open(1);
        rig.component<dw::ExternalURLBTN>("Links").open_facebook_app();
        // The whole list of notices is compared, so one press gives one notice, and a failure must
        // not also claim success.
        EXPECT_EQ(rig.outside->overlays().toasts().visible(),
                  std::vector<std::string>{
                      browser_answers ? "Opened in your web browser"
                                      : "Could not open the page: no web browser answered"});
    }
}
