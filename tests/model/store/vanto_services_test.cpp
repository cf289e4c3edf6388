/*
 * Checks the VantoServices wrappers against a journal of deletions and live objects that the
 * platform library keeps. Tests note the journal's size before they act and judge just the entries
 * added later, so earlier work does not count. Failures are planted by function name with
 * SetFailNext, stay pending on the thread, and come out of a later call that looks for them. Tests
 * that work with a session initialise the SDK before they build a Facade.
 */
#include "model/store/vantoservices/vanto_services.h"

#include "platform/services/online_services_library.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using namespace VantoServices;
using platform::vantoservices::ReadJournal;
using platform::vantoservices::SetFailNext;
using testing::ElementsAre;

// Copies the list before slicing it, so both iterators belong to the same vector. `before` must
// not exceed the present size: with 3 entries noted earlier and 5 now, the last two come back.
std::vector<std::string> DeletedSince(size_t before) {
    const auto deleted = ReadJournal().deleted;
    return {deleted.begin() + static_cast<std::ptrdiff_t>(before), deleted.end()};
}

TEST(VantoServicesBinding, AnOwnedObjectIsDeletedOnceThroughItsOwnClass) {
    const size_t before = ReadJournal().deleted.size();
    const int live = ReadJournal().liveObjects;
    {
        PlayerCredentialsSilent credentials;
        EXPECT_NE(PlayerCredentialsBase::getCPtr(&credentials), nullptr);
        credentials.Dispose();
        // The repeated Dispose must leave no trace; a second delete would show up as an extra name
        // in the exact list compared after the scope.
        credentials.Dispose();
        EXPECT_EQ(PlayerCredentialsSilent::getCPtr(&credentials), nullptr);
        EXPECT_EQ(PlayerCredentialsBase::getCPtr(&credentials), nullptr);
        EXPECT_EQ(RefCountedObject::getCPtr(&credentials), nullptr);
        EXPECT_FALSE(credentials.OwnsObject());

        // This text is deleted by its destructor at the closing brace, after the explicit Dispose
        // above, which fixes the order of the two names expected below.
        const String neverDisposed("left to its destructor");
    }
    EXPECT_THAT(DeletedSince(before), ElementsAre("delete_PlayerCredentialsSilent", "delete_String"));
    EXPECT_EQ(ReadJournal().liveObjects, live);
}

TEST(VantoServicesBinding, ABorrowedViewDeletesNothing) {
    const Facade facade;
    const size_t before = ReadJournal().deleted.size();
    facade.getEventClient()->Dispose();
    (void)facade.getAuthenticationClient();
    EXPECT_TRUE(DeletedSince(before).empty());
    EXPECT_EQ(EventClient::getCPtr(nullptr), nullptr);
}

TEST(VantoServicesBinding, TextsKeepTheirBytesBothWays) {
    const std::string text = "Πειραιάς ⚓ port";
    EXPECT_EQ(String(text).getUtf8(), text);
    EXPECT_EQ(ApplicationId("5d1c2e8a-7b3f-4c60-9a1e-2f8b6d4c0e17").getTextUtf8(),
              "5d1c2e8a-7b3f-4c60-9a1e-2f8b6d4c0e17");
    EXPECT_TRUE(String(text).Equals(std::make_unique<String>(text).get()));
    // The text is the same but the class differs, and that alone makes the two unequal.
    EXPECT_FALSE(String(text).Equals(std::make_unique<GoogleAuthCode>(String(text)).get()));
    EXPECT_EQ(String(nullptr).getUtf8(), "");
}

TEST(VantoServicesBinding, AFailureIsRaisedByTheNextOperationThatChecksOnTheSameThread) {
    SetFailNext("changeState");
    // changeState does not look for failures itself, so the planted one is stored and counted
    // instead of being thrown here.
    EXPECT_NO_THROW(PlatformHelper::changeState(PlatformState::Foreground));
    EXPECT_EQ(SWIGPendingException::Count(), 1);

    // The same constructor passes on another thread, so the pending failure belongs to the thread
    // that caused it.
    std::thread([] { EXPECT_NO_THROW(EventInfoCustom(String("elsewhere"))); }).join();
    try {
        const EventInfoCustom event(String("here"));
        ADD_FAILURE() << "the failure stayed pending";
    } catch (const VantoServicesException& failure) {
        EXPECT_EQ(failure.kind, ExceptionKind::InvalidOperation);
        EXPECT_STREQ(failure.what(), "changeState failed");
    }
    EXPECT_EQ(SWIGPendingException::Count(), 0);
}

TEST(VantoServicesBinding, ASecondFailureKeepsTheFirst) {
    vantoservices::initializeSdk();
    const Facade facade;
    const EventsParams parameters(String("{}"), String(""));
    SetFailNext("createSession", true);
    try {
        (void)facade.createSession(nullptr, parameters);
        ADD_FAILURE() << "nothing was raised";
    } catch (const VantoServicesException& failure) {
        // The argument failure is the one raised. The other message survives just as text behind
        // "Inner Exception:", so there is no cause to rethrow.
        EXPECT_EQ(failure.kind, ExceptionKind::ArgumentNull);
        EXPECT_EQ(failure.paramName, "credentials");
        EXPECT_THAT(failure.what(), testing::HasSubstr(" Inner Exception: createSession had nothing to work on"));
        EXPECT_EQ(failure.cause, nullptr);
    }

    // A message kind keeps the earlier failure as its cause.
    SetFailNext("changeState");
    (void)PlatformHelper::changeState(PlatformState::Suspended);
    // Built outside the try block on purpose: the vector's constructor must let the pending
    // failure stand, so that getitem can attach it as the cause.
    const Vector_EventTypeInfo types;
    try {
        (void)types.getitem(3);
        ADD_FAILURE() << "nothing was raised";
    } catch (const VantoServicesException& failure) {
        EXPECT_EQ(failure.kind, ExceptionKind::IndexOutOfRange);
        ASSERT_NE(failure.cause, nullptr);
        EXPECT_THROW(std::rethrow_exception(failure.cause), VantoServicesException);
    }
}

TEST(VantoServicesBinding, AResultWithoutAnErrorDescriptionGivesNone) {
    vantoservices::initializeSdk();
    const Facade facade;
    const auto deletion = facade.deleteSession();
    // The deletion runs asynchronously, so the outcome is read after processing has ended.
    while (deletion->isProcessing()) {
    }
    EXPECT_TRUE(deletion->hasSucceeded());
    EXPECT_EQ(deletion->getError()->m_description(), nullptr);
    EXPECT_EQ(vantoservices::uninitializeSdk(), UninitializeResult::Complete);
}

}  // namespace
}  // namespace tidecrown
