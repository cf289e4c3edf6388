#pragma once

namespace tidecrown {

/// A request for a list, whose first entries the server can leave out.
struct ISkipRequestData {
    virtual ~ISkipRequestData() = default;
    virtual void SetSkip(int count) = 0;
};

}  // namespace tidecrown
