/*
 * Checks how the data folder is chosen: a given flag is normalised and its folder created, while a
 * missing or empty one leads to the per-user preference folder. The second case redirects that
 * folder through an environment variable and puts the old value back at the end.
 */
#include "platform/store/data_directory.h"
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct FlagCase {
    const char* flag;     // relative to the temporary folder
    const char* expected; // relative to the temporary folder
};

class DataDirectoryFlag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(DataDirectoryFlag, IsCreatedAndNormalised) {
    test::TempDir tmp;
    eng::Log log;
    log.set_echo(false);
    // Joined as text so that dots and trailing slashes reach the function as typed.
    std::string flag = eng::utf8_of(tmp.path()) + "/" + GetParam().flag;
    std::filesystem::path dir = eng::resolve_data_directory(flag, "Org", "App", log);
    EXPECT_EQ(eng::utf8_of(dir), eng::utf8_of(tmp.path()) + "/" + GetParam().expected);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(log.lines().empty());
}

// In a/./b/../c/ the dot drops out, b is cancelled by the two dots after it, and the last slash
// goes, leaving a/c.
INSTANTIATE_TEST_SUITE_P(Cases, DataDirectoryFlag,
                         ::testing::Values(FlagCase{"plain", "plain"},
                                           FlagCase{"Données de jeu ☃/über",
                                                    "Données de jeu ☃/über"},
                                           FlagCase{"a/./b/../c/", "a/c"}));

TEST(DataDirectory, WithoutAUsableFlagIsThePerUserPreferenceFolder) {
    test::TempDir tmp;
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::optional<std::string> old = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_DATA_HOME", eng::utf8_of(tmp.awkward()).c_str(), 1);

    for (const std::optional<std::string>& flag :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        eng::Log log;
        log.set_echo(false);
        std::filesystem::path dir = eng::resolve_data_directory(flag, "Org", "App", log);
        EXPECT_EQ(dir, tmp.awkward() / "Org" / "App");
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_EQ(log.lines().size(), flag ? 1u : 0u) << "an empty flag is reported";
    }

    // The environment belongs to the whole process, so later tests would see the change; a
    // variable that was unset is removed again, not left empty.
    if (old)
        setenv("XDG_DATA_HOME", old->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
