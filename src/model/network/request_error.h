#pragma once

#include <string>

#include "base/enum_names.h"
#include "base/ref.h"

namespace tidecrown {

NAMED_ENUM(RequestErrorType, NetworkError, HttpError, InternalError, ServerError);

[[nodiscard]] std::string DescribeRequestError(RequestErrorType errorType, int code);

/// For a refusal whose details nobody reads.
struct NoErrorData {};

/// Why a request failed.
template <class T = NoErrorData>
struct RequestError {
    [[nodiscard]] std::string ToString() const { return DescribeRequestError(errorType, code); }

    RequestErrorType errorType = RequestErrorType::ServerError;
    int code = 0;  // by `errorType`: a `platform::HttpState`, an HTTP status or the server's result code
    T data{};      // what the server sent with its refusal
};

template <class T>
using OnSuccess = base::Action<const T&>;
/// Takes the code alone.
using OnFail = base::Action<int>;
template <class T>
using OnError = base::Action<const RequestError<T>&>;

}  // namespace tidecrown
