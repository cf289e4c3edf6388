/*
 * Two small interfaces through which others hear of a user's new status or name.
 */
#pragma once

#include <string>

#include "base/enum_names.h"

namespace tidecrown {

/// How a user stands to the player.
NAMED_ENUM(UserStatus, Player, Allied, Enemy);

class IUserStatusChangeListener {
public:
    virtual void OnStatusChange(UserStatus status) = 0;

protected:
    // Protected and not virtual, so an implementer cannot be deleted through this interface.
    ~IUserStatusChangeListener() = default;
};

class IUserNameChangeListener {
public:
    virtual void OnNameChange(const std::string& fullName) = 0;

protected:
    ~IUserNameChangeListener() = default;
};

}  // namespace tidecrown
