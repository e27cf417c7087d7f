#include "platform/engine/services.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Sound {};
struct Store {};
struct LocalStore : Store {};

// Each type answers with its own service, whatever else is provided, and a type derived from
// another is a service of its own.
TEST(Services, EachTypeFindsItsOwnAndAMissingOneIsNamed) {
    eng::Services s;
    Sound sound;
    Store store, other_store;
    LocalStore local;
    s.provide(&sound);
    s.provide(&store);
    s.provide(&local);
    EXPECT_EQ(&s.get<Sound>(), &sound);
    EXPECT_EQ(&s.get<Store>(), &store);
    EXPECT_EQ(&s.get<LocalStore>(), &local);
    s.provide(&other_store); // provided again: replaces, the others stay
    EXPECT_EQ(s.find<Store>(), &other_store);
    EXPECT_EQ(s.find<LocalStore>(), &local);
    EXPECT_EQ(s.find<int>(), nullptr);
    try {
        s.get<int>();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find(typeid(int).name()), std::string::npos) << e.what();
    }
}

} // namespace
