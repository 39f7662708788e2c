/*
 * Submits a user's rating for the card's file and reads it back through a new service object, so
 * that only a stored rating counts. The other tests cover a rating that the service declines and a
 * file that is gone.
 */
#include "ReputationFixture.h"
#include "details/reputation/ReputationHelper.h"
#include "details/reputation/UserTrust.h"
#include "tests/support/PageWindow.h"
#include "tests/support/UiThread.h"

namespace
{
class UserTrust : public CReputationFixture
{
protected:
    HRESULT Submit(DWORD level) const { return SubmitUserTrustRating(level, service.Get(), card); }

    // As another card would see it.
    std::optional<DWORD> StoredRating() const
    {
        Ref<IReputationResult> result;
        EXPECT_OK(GetReputation(card, NewPxwObject<IReputation>().Get(), result));
        return result ? ReadDword(*result, Fact::UserTrustRating) : std::nullopt;
    }
};

TEST_F(UserTrust, PersistsForTheseBytesUntilItIsWithdrawn)
{
    EXPECT_EQ(Submit(RATINGLEVEL_TRUST), E_INVALIDARG);

    const CStringW path = UseFile({});
    ASSERT_OK(Submit(RATINGLEVEL_TRUST));
    EXPECT_EQ(StoredRating(), USERRATING_TRUSTED);
    ASSERT_OK(Submit(0));
    EXPECT_EQ(StoredRating(), 0u);

    // The user rates the file that the card shows, not one that has taken its place since.
    WriteTestFile(path, "an impostor");
    // The order matters: the card still holds the digest of the old bytes when the rating is
    // submitted. The query by path that follows finds the new bytes, which have no rating, and
    // would give the card their digest.
    ASSERT_OK(Submit(RATINGLEVEL_TRUST));
    EXPECT_EQ(StoredRating(), 0u);
}

TEST_F(UserTrust, ADeclinedRatingAbortsWithoutABox)
{
    UseFile({{"acceptsUserTrust", false}});
    // Runs on the test's own thread, where a box would wait for a click that never comes.
    EXPECT_EQ(Submit(RATINGLEVEL_TRUST), E_ABORT);
    EXPECT_EQ(StoredRating(), 0u);
}

TEST_F(UserTrust, AFailingServiceIsToldInABoxAndItsCodeComesBack)
{
    card.Set(CARDPROP_FILEPATH, TempPath(L"gone.exe"));
    // Written by the UI thread, so it may be read only after Wait has returned.
    HRESULT result = E_PENDING;
    CUiThread thread;
    thread.Post([&] { result = Submit(RATINGLEVEL_TRUST); });

    const auto box = CPageWindow::WaitFor("#alert_brief_description");
    ASSERT_TRUE(box.WaitForText("#alert_brief_description", "reputation service"));
    box.Click("#alert_button_area button");
    ASSERT_TRUE(thread.Wait());
    EXPECT_EQ(result, HR_FILE_NOT_FOUND);
}
} // namespace
