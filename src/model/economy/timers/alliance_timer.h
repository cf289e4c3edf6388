#pragma once

#include <string>
#include <vector>

namespace tidecrown {

/// A timer that the members of an alliance can help with.
struct AllianceTimer {
    std::string TimerId;
    std::string UserId;
    std::string UserName;
    std::string TimerType;
    /// How many helpers count.
    int MaxUsers = 0;
    std::vector<std::string> usersHelping;

    /// Nobody is listed twice.
    void AddUser(const std::string& userId);
    /// Whether the player has helped.
    [[nodiscard]] bool isUserHelping() const;
    [[nodiscard]] int userCount() const { return static_cast<int>(usersHelping.size()); }
};

}  // namespace tidecrown
