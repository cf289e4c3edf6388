#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "base/enum_names.h"

namespace tidecrown::VantoServices {

/// The kinds of failure that the online-services library reports.
NAMED_ENUM(ExceptionKind, Application, Arithmetic, DivideByZero, IndexOutOfRange, InvalidCast, InvalidOperation, IO,
           NullReference, OutOfMemory, Overflow, System, Argument, ArgumentNull, ArgumentOutOfRange, NotSupported);

/// A failure of the library, raised in the caller once the call has returned.
class VantoServicesException : public std::runtime_error {
public:
    VantoServicesException(ExceptionKind kind, const std::string& message, std::string paramName = {},
                           std::exception_ptr cause = nullptr)
        : std::runtime_error(message), kind(kind), paramName(std::move(paramName)), cause(std::move(cause)) {}

    ExceptionKind kind;
    std::string paramName;     // for the argument kinds
    std::exception_ptr cause;  // a failure that was pending before this one
};

/// The failure that the library reported on this thread and that nobody has raised yet.
class SWIGPendingException {
public:
    static void Set(std::exception_ptr failure);
    /// Takes it; none when there is none.
    static std::exception_ptr Retrieve();
    [[nodiscard]] static bool Pending();
    /// Raises the pending failure, if there is one.
    static void RaiseIfPending();
    [[nodiscard]] static int Count();
};

/// The library's entry points. The first use registers the failure and text callbacks, for the life of the process.
class vantoservicesPINVOKE {
public:
    static void EnsureInitialized();

    /// Makes the text that a library call returned the binding's own, and frees the library's copy.
    [[nodiscard]] static std::string TakeText(const char* copy);
};

}  // namespace tidecrown::VantoServices
