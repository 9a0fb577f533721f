// The memory the decodes running at once may hold together: a request is granted when it
// fits beside what is held, or when nothing is held, and in the order asked.

#include "platform/decode_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "support/case_names.h"

namespace korvelle_test {
namespace {

using platform::DecodeBudget;

struct RequestCase {
    std::string name;
    std::size_t budget;
    std::vector<std::size_t> held;     // reservations held when the request comes
    std::vector<std::size_t> waiting;  // requests already waiting then, in order
    std::size_t asked;
    bool grantedAtOnce;
};

class Request : public ::testing::TestWithParam<RequestCase> {};

// Each request on a thread of its own, as decode workers ask; once granted, it lets its
// reservation go.
void AskOnAThread(DecodeBudget& budget, std::size_t bytes, std::vector<std::thread>& threads,
                  std::atomic<int>& granted) {
    threads.emplace_back([&budget, bytes, &granted] {
        const DecodeBudget::Reservation reservation = budget.Reserve(bytes);
        ++granted;
    });
}

TEST_P(Request, IsGrantedWhenItFitsOrNothingIsHeldAndInTurn) {
    const RequestCase& c = GetParam();
    DecodeBudget budget(c.budget);
    std::vector<DecodeBudget::Reservation> held;
    for (const std::size_t bytes : c.held) held.push_back(budget.Reserve(bytes));
    std::vector<std::thread> threads;
    std::atomic<int> earlierGranted{0};
    std::atomic<int> granted{0};
    // Until every request made is granted or waits.
    const auto settle = [&] {
        while (budget.Waiting() + static_cast<std::size_t>(earlierGranted + granted) < threads.size())
            std::this_thread::yield();
    };
    for (const std::size_t bytes : c.waiting) {
        AskOnAThread(budget, bytes, threads, earlierGranted);
        settle();
    }
    EXPECT_EQ(earlierGranted, 0) << "the requests before it wait";
    AskOnAThread(budget, c.asked, threads, granted);
    settle();
    EXPECT_EQ(granted == 1, c.grantedAtOnce);
    held.clear();
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(earlierGranted, static_cast<int>(c.waiting.size()));
    EXPECT_EQ(budget.Held(), 0u);
    const std::size_t heldBefore = std::accumulate(c.held.begin(), c.held.end(), std::size_t{0});
    if (c.grantedAtOnce) EXPECT_EQ(budget.PeakHeld(), heldBefore + c.asked);
    else EXPECT_LE(budget.PeakHeld(), std::max(c.budget, std::max(heldBefore, c.asked)));
}

INSTANTIATE_TEST_SUITE_P(
    DecodeBudget, Request,
    ::testing::Values(RequestCase{"fits beside what is held", 100, {40}, {}, 60, true},
                      RequestCase{"would pass the budget", 100, {40}, {}, 61, false},
                      RequestCase{"larger than the budget with nothing held", 100, {}, {}, 500, true},
                      RequestCase{"larger than the budget beside any held", 100, {1}, {}, 500, false},
                      RequestCase{"fits but comes after one that waits", 100, {60}, {50}, 10, false},
                      RequestCase{"of nothing when the budget is spent", 100, {100}, {}, 0, true}),
    [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace korvelle_test
