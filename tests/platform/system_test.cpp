/*
 * Checks that platform::UsableCores reports the cores the calling thread may run on. It narrows
 * that set with NarrowedCores and expects the full count back once no narrowing is in force.
 */
#include "platform/system.h"

#include <gtest/gtest.h>

#include "support/cpu_set.h"

namespace korvelle_test {
namespace {

TEST(UsableCores, AreTheCoresOfTheThreadsSetNotTheMachines) {
    int whole = 0;
    for (const int count : {1, 2, 3}) {
        // While alive, `narrowed` limits the thread to `count` cores. SavedCount is the count from
        // before that limit, and cases where narrowing failed are skipped.
        NarrowedCores narrowed(count);
        whole = narrowed.SavedCount();
        if (!narrowed.Narrowed()) continue;
        EXPECT_EQ(platform::UsableCores(), count);
    }
    // Each NarrowedCores has gone out of scope here, so the thread's full set should be back.
    EXPECT_EQ(platform::UsableCores(), whole);
}

}  // namespace
}  // namespace korvelle_test
