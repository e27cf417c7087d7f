/*
 * Drives the gallery scene through scripts that tap objects by name, answer dialogs and ask for
 * dumps and pictures on the way. The order of frames matters: a dump taken between a tap and the
 * dialog's answer shows the dialog open, a later one shows it gone and the answer recorded.
 * Pictures are judged by size and by how many colours they hold, not pixel by pixel. The last test
 * turns to a script that can't be carried out, which must fail the run with a message naming the
 * script line.
 */
#include "platform/engine/assets.h"
#include "tests/support/dump_lookup.h"
#include "tests/support/run_binary.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using test::component;

using nlohmann::json;

// Gives the position in scenes.json that --scene expects, or -1 when the file is not listed.
int scene_index(const std::string& file) {
    json list = json::parse(test::read_file(eng::data_root() / "scenes" / "scenes.json"));
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == file) return static_cast<int>(i);
    return -1;
}

// Distinct colours in a coarse grid of samples: a blank or one-colour picture has one or two.
size_t distinct_colours(const std::filesystem::path& png, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    // A picture that can't be loaded counts as 0 colours, which fails the callers' lower bound;
    // width and height then keep the values they had.
    if (!loaded) return 0;
    // The conversion gives four bytes per pixel whatever the PNG held, which the 32-bit reads
    // below depend on. The loaded surface is a separate object and is freed on its own.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    width = s->w;
    height = s->h;
    std::set<uint32_t> colours;
    // Every eighth pixel both ways: a 540 by 960 picture gives 68 * 120 = 8160 samples. The pitch
    // is in bytes, hence the division by 4 to step in pixels. The mask keeps the upper four bits
    // of each channel, so 0x12 and 0x1F count as one shade and slight gradients don't swell the
    // number.
    for (int y = 0; y < s->h; y += 8)
        for (int x = 0; x < s->w; x += 8)
            colours.insert(static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xF0F0F0F0u);
    SDL_FreeSurface(s);
    return colours.size();
}

TEST(GalleryScene, DrawsEveryKindOfThingAndItsButtonsAnswerTapsAndTheDialog) {
    int gallery = scene_index("gallery.json");
    ASSERT_GE(gallery, 0);
    test::TempDir dir("gallery");
    // The same button is tapped twice, first by its bare name and then by its full path, so both
    // ways of naming a target are covered. The first question is dumped open at 16, answered at 18
    // and dumped again at 20; the second is opened at 22 and cancelled at 26, before the run ends
    // at 30.
    test::write_file(dir / "script.txt", "2 screenshot " + (dir / "first.png").string() +
                                             "\n5 tap ClickButton\n9 tap Canvas/Panel/ClickButton\n"
                                             "14 tap AskButton\n16 dump " +
                                             (dir / "asking.json").string() +
                                             "\n18 dialog YES\n20 dump " +
                                             (dir / "answered.json").string() +
                                             "\n22 tap AskButton\n26 dialog cancel\n");
    test::RunResult r = test::run_driftwell(
        {"--headless", "--scene", std::to_string(gallery), "--frames", "30", "--data-dir",
         (dir / "data").string(), "--script", (dir / "script.txt").string(), "--dump",
         (dir / "end.json").string(), "--screenshot", (dir / "end.png").string()});
    ASSERT_EQ(r.exit_code, 0) << r.output;

    int w = 0, h = 0;
    EXPECT_GT(distinct_colours(dir / "first.png", w, h), 40u);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_GT(distinct_colours(dir / "end.png", w, h), 40u);

    json asking = json::parse(test::read_file(dir / "asking.json"));
    // Both spellings reached the button: one click from frame 5, one from frame 9.
    EXPECT_EQ(component(asking, "Gallery", "GalleryCounter")["clicks"], 2);
    ASSERT_TRUE(asking["dialog"].is_object());
    EXPECT_EQ(asking["dialog"]["title"], "A QUESTION");
    EXPECT_EQ(asking["dialog"]["buttons"].size(), 2u);

    json answered = json::parse(test::read_file(dir / "answered.json"));
    // A closed dialog is still present in the dump, as null, so the key can be read in either
    // state.
    EXPECT_TRUE(answered["dialog"].is_null());
    EXPECT_EQ(component(answered, "Gallery", "GalleryCounter")["answer"], "yes");
    EXPECT_EQ(component(answered, "Canvas/Answer", "Text")["text"], "Answer: yes");

    json end = json::parse(test::read_file(dir / "end.json"));
    EXPECT_TRUE(end["dialog"].is_null());
    // YES answered the first question; the second was dismissed.
    EXPECT_EQ(component(end, "Gallery", "GalleryCounter")["answer"], "dismissed");
    EXPECT_EQ(component(end, "Canvas/Clicks", "Text")["text"], "Clicks: 2");
}

TEST(GalleryScene, ItsServiceButtonsReachTheLeaderboardsTheRatingPromptAndTheCameraShaker) {
    int gallery = scene_index("gallery.json");
    test::TempDir dir("gallery-services");
    test::write_file(dir / "script.txt",
                     "3 tap ScoresButton\n6 press 10 10\n7 release\n9 tap RateButton\n12 dump " +
                         (dir / "rating.json").string() +
                         "\n14 dialog LATER\n17 tap ShakeButton\n");
    // The dump at frame 12 falls between the tap on RateButton at 9 and the answer at 14, so it
    // catches the prompt open. The run goes on to frame 25 to leave room for the shake asked for
    // at 17.
    test::RunResult r =
        test::run_driftwell({"--headless", "--scene", std::to_string(gallery), "--frames", "25",
                             "--data-dir", (dir / "data").string(), "--script",
                             (dir / "script.txt").string(), "--dump", (dir / "end.json").string()});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json rating = json::parse(test::read_file(dir / "rating.json"));
    ASSERT_TRUE(rating["dialog"].is_object()) << rating["platform"].dump();
    EXPECT_EQ(rating["dialog"]["buttons"].size(), 3u);
    json end = json::parse(test::read_file(dir / "end.json"));
    EXPECT_TRUE(end["dialog"].is_null());
    EXPECT_EQ(end["platform"]["leaderboardScreen"]["count"], 1);
    EXPECT_GE(end["platform"]["ratingPrompts"]["count"], 1);
    EXPECT_EQ(end["platform"]["cameraShakes"]["count"], 1);
}

TEST(GalleryScene, AScriptedDialogAnswerNeedsAnOpenDialog) {
    int gallery = scene_index("gallery.json");
    test::TempDir dir("gallery-nodialog");
    test::write_file(dir / "script.txt", "3 dialog YES\n");
    test::RunResult r = test::run_driftwell(
        {"--headless", "--scene", std::to_string(gallery), "--frames", "10", "--data-dir",
         (dir / "data").string(), "--script", (dir / "script.txt").string()});
    // No button was tapped, so no dialog is open at frame 3. The script step must then end the run
    // with an error instead of being passed over, or a mistyped script would seem to pass.
    EXPECT_NE(r.exit_code, 0);
    // The 1 after the file name is the script's line, not the frame, which is 3.
    EXPECT_NE(r.output.find("script.txt:1: no open dialog with a button 'YES'"), std::string::npos)
        << r.output;
}

} // namespace
