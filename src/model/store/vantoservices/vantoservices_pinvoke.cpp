#include "model/store/vantoservices/vantoservices_pinvoke.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include <unicode/unistr.h>

#include "platform/services/online_services_library.h"

namespace tidecrown::VantoServices {
namespace {

namespace native = platform::vantoservices;

std::mutex tableMutex;  // guards the count below
int numExceptionsPending = 0;
thread_local std::exception_ptr pendingException;

std::string MessageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown failure";
    }
}

/// Each message callback keeps the failure that was pending before as its cause.
template <ExceptionKind KIND>
void SetPendingException(const char* message) {
    std::exception_ptr cause = SWIGPendingException::Retrieve();
    SWIGPendingException::Set(
        std::make_exception_ptr(VantoServicesException(KIND, message ? message : "", {}, std::move(cause))));
}

void SetPendingArgumentException(const char* message, const char* paramName) {
    std::exception_ptr cause = SWIGPendingException::Retrieve();
    SWIGPendingException::Set(std::make_exception_ptr(VantoServicesException(
        ExceptionKind::Argument, message ? message : "", paramName ? paramName : "", std::move(cause))));
}

/// These two fold an earlier failure into their message instead.
template <ExceptionKind KIND>
void SetPendingArgumentMessageException(const char* message, const char* paramName) {
    std::string text = message ? message : "";
    if (const std::exception_ptr earlier = SWIGPendingException::Retrieve()) {
        text += " Inner Exception: " + MessageOf(earlier);
    }
    SWIGPendingException::Set(std::make_exception_ptr(VantoServicesException(KIND, text, paramName ? paramName : "")));
}

char* Copy(std::string_view text) {
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

char* CreateString(const char* cString) {
    return Copy(cString ? cString : "");
}

char* CreateWString(const char16_t* cString) {
    std::string utf8;
    if (cString) {
        icu::UnicodeString(cString).toUTF8String(utf8);
    }
    return Copy(utf8);
}

using enum ExceptionKind;
const auto SetPendingApplicationException = SetPendingException<Application>;
const auto SetPendingArithmeticException = SetPendingException<Arithmetic>;
const auto SetPendingDivideByZeroException = SetPendingException<DivideByZero>;
const auto SetPendingIndexOutOfRangeException = SetPendingException<IndexOutOfRange>;
const auto SetPendingInvalidCastException = SetPendingException<InvalidCast>;
const auto SetPendingInvalidOperationException = SetPendingException<InvalidOperation>;
const auto SetPendingIOException = SetPendingException<IO>;
const auto SetPendingNullReferenceException = SetPendingException<NullReference>;
const auto SetPendingOutOfMemoryException = SetPendingException<OutOfMemory>;
const auto SetPendingOverflowException = SetPendingException<Overflow>;
const auto SetPendingSystemException = SetPendingException<System>;
const auto SetPendingArgumentNullException = SetPendingArgumentMessageException<ArgumentNull>;
const auto SetPendingArgumentOutOfRangeException = SetPendingArgumentMessageException<ArgumentOutOfRange>;

struct SWIGExceptionHelper {
    SWIGExceptionHelper() {
        native::SWIGRegisterExceptionCallbacks_vantoservices(
            SetPendingApplicationException, SetPendingArithmeticException, SetPendingDivideByZeroException,
            SetPendingIndexOutOfRangeException, SetPendingInvalidCastException, SetPendingInvalidOperationException,
            SetPendingIOException, SetPendingNullReferenceException, SetPendingOutOfMemoryException,
            SetPendingOverflowException, SetPendingSystemException);
        native::SWIGRegisterExceptionArgumentCallbacks_vantoservices(
            SetPendingArgumentException, SetPendingArgumentNullException, SetPendingArgumentOutOfRangeException);
    }
};

struct SWIGStringHelper {
    SWIGStringHelper() { native::SWIGRegisterStringCallback_vantoservices(CreateString); }
};

struct SWIGWStringHelper {
    SWIGWStringHelper() { native::SWIGRegisterWStringCallback_vantoservices(CreateWString); }
};

}  // namespace

void SWIGPendingException::Set(std::exception_ptr failure) {
    if (!pendingException) {
        const std::scoped_lock lock(tableMutex);
        ++numExceptionsPending;
    }
    pendingException = std::move(failure);
}

std::exception_ptr SWIGPendingException::Retrieve() {
    if (!Pending()) {
        return nullptr;
    }
    const std::scoped_lock lock(tableMutex);
    --numExceptionsPending;
    return std::exchange(pendingException, nullptr);
}

bool SWIGPendingException::Pending() {
    const std::scoped_lock lock(tableMutex);
    return numExceptionsPending > 0 && pendingException != nullptr;
}

void SWIGPendingException::RaiseIfPending() {
    if (Pending()) {
        std::rethrow_exception(Retrieve());
    }
}

int SWIGPendingException::Count() {
    const std::scoped_lock lock(tableMutex);
    return numExceptionsPending;
}

void vantoservicesPINVOKE::EnsureInitialized() {
    // Made once, in this order, and kept registered for the life of the process.
    static const SWIGExceptionHelper exceptionHelper;
    static const SWIGStringHelper stringHelper;
    static const SWIGWStringHelper wstringHelper;
}

std::string vantoservicesPINVOKE::TakeText(const char* copy) {
    if (!copy) {
        return {};
    }
    std::string text(copy);
    std::free(const_cast<char*>(copy));
    return text;
}

}  // namespace tidecrown::VantoServices
