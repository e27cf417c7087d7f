/*
 * Passes whenever the world header compiles and the test program links and runs.
 */
#include <gtest/gtest.h>
#include "platform/engine/world.h"
TEST(Smoke, Builds) { SUCCEED(); }
