/*
 * Makes one allocation of the library fail per run and checks that the road still ends properly,
 * leaves no objects and lets no exception out. A first run without a failure counts the
 * allocations, and a last one shows that the library has recovered.
 */
#include "library/FailingAllocator.h"
#include "roads/Roads.h"

#include <cf/Guard.h>

namespace
{
// Most turns open a window, so an ordinary run takes only a few, evenly spread. The rounds of
// scripts/fail-allocations.sh take them all.
constexpr int SAMPLED_TURNS = 12;
// Round 5, for example, takes allocations 5, 29, 53 and so on, so rounds 1 to 24 together take
// each one once.
constexpr int ROUNDS = 24;

struct Walk
{
    Outcome outcome;
    int allocations;
};

// The library is loaded afresh, so that what it does only once fails in its turn too.
Walk WalkFailing(Road road, int failing)
{
    const CStagedLibrary library(ProgramPath(LR"(failing\uiTocsin.dll)"));
    Allocations& allocations = *cf::GetExport<GetAllocationsFunction>(library.Handle(), "GetAllocations")();
    allocations.count = 0;
    allocations.failing = failing;
    // Counting starts at 1, so 0 matches no allocation. Declared after the library, this runs
    // while its counters are still loaded.
    const ScopeExit disarm([&] { allocations.failing = 0; });

    printf("Allocation %d: ", failing);
    const Outcome outcome = road(library);
    printf("%s\n", NameOf(outcome));

    EXPECT_NE(outcome, Outcome::Wrong);
    // Other threads may still be letting go of their objects when the road returns.
    EXPECT_TRUE(WaitUntil([&] { return library.GetObjectCount() == 0; })) << "Objects are left";
    EXPECT_FALSE(allocations.hasEscaped.exchange(false)) << "The exception has left the library";
    return {outcome, allocations.count};
}

void FailAllocationsInTurn(Road road)
{
    const CRefusingPort offline = PrepareRoads();
    const auto [outcome, allocations] = WalkFailing(road, 0);
    ASSERT_EQ(outcome, Outcome::Shown);
    // Also keeps the stride below from becoming 0, which would never end the loop. With 100
    // allocations it is 8, and the turns are 8, 16 and so on to 96.
    ASSERT_GT(allocations, SAMPLED_TURNS);
    printf("The road has %d allocations\n", allocations);

    const char* round = getenv("TOCSIN_ALLOCATION_ROUND");
    const int stride = round ? ROUNDS : allocations / SAMPLED_TURNS;
    for (int failing = round ? atoi(round) : stride; failing <= allocations && !testing::Test::HasFailure();
         failing += stride)
        WalkFailing(road, failing);

    EXPECT_EQ(WalkFailing(road, 0).outcome, Outcome::Shown) << "A failure has outlasted its turn";
}
} // namespace

TEST(OutOfMemory, APopupFailsOrGivesTheUsersAnswer)
{
    FailAllocationsInTurn(AskByPopup);
}

TEST(OutOfMemory, ANotificationFailsOrEnds)
{
    FailAllocationsInTurn(PostNotification);
}

TEST(OutOfMemory, ACardFailsOrCanBeClosed)
{
    FailAllocationsInTurn(ShowFileCard);
}

TEST(OutOfMemory, AThreatsCardFailsOrCanBeClosed)
{
    FailAllocationsInTurn(ShowThreatCard);
}

TEST(OutOfMemory, AReputationRequestFailsOrIsAnswered)
{
    FailAllocationsInTurn(QueryReputation);
}
