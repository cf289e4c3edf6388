#pragma once

#include <vector>

namespace tidecrown {

/// Something outside the manager registry that must forget its state when the game restarts.
class IClearable {
public:
    /// Leaves the restart list, so the list never holds a dead item.
    virtual ~IClearable();

    /// `removeOnClear` is set to drop this object from the restart list.
    virtual void Clear(bool& removeOnClear) = 0;

private:
    friend class RestartManager;
    class RestartManager* _registry = nullptr;
};

/// The restart list. It owns nothing.
class RestartManager {
public:
    static RestartManager& Instance();
    ~RestartManager();

    void Add(IClearable* item);
    void Remove(IClearable* item);
    void Reset();

private:
    std::vector<IClearable*> _clearables;
};

}  // namespace tidecrown
