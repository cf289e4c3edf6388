/*
 * Runs the life of behaviours and calls them phase by phase. Refresh compares whether a behaviour
 * should be live with whether it is, calls the hooks for the change and enlists it when it goes
 * live. The scheduler keeps one list of weak references per phase; Run walks the starts first,
 * then the phase asked for, and drops entries no longer live or wanted. What is learned about a
 * class, its idle phases and cast offsets, is kept in tables keyed by its type_info. Lists and
 * tables have no locks.
 */
#include "engine/scene/behaviour.h"

#include "base/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/internals.h"
#include "engine/scene/scene_changes.h"

namespace engine {
namespace {

std::vector<base::Weak<Behaviour>>& ListOf(Scheduler::Phase phase) {
    static auto* lists = new std::array<std::vector<base::Weak<Behaviour>>, Scheduler::PHASE_COUNT>;
    return (*lists)[phase];
}

// IDLE_UNKNOWN takes bit 7 of the same byte, so phases have to be numbered below 7.
constexpr std::uint8_t Bit(Scheduler::Phase phase) {
    return static_cast<std::uint8_t>(1 << phase);
}

/// The phases that a class of behaviour leaves to the base class, which does nothing in them but take the
/// behaviour off. Once that is known of a class, its behaviours are not listed for them: a list of thousands of
/// new rows would otherwise be walked three times in its first frame.
ClassTable& IdlePhases() {
    static auto* table = new ClassTable;
    return *table;
}

/// Bumped whenever the table learns something.
std::uint32_t idleLearned = 0;

/// Set on a behaviour whose class's idle phases are still to be looked up when it is listed.
constexpr std::uint8_t IDLE_UNKNOWN = 0x80;

// Reached from the base class's hooks. An override that called the base hook would mark its class
// idle, and later behaviours of that class would not be listed for the phase.
void LearnIdle(const Behaviour& behaviour, Scheduler::Phase phase) {
    const std::type_info& type = typeid(behaviour);
    const std::ptrdiff_t* known = IdlePhases().Find(type);
    if (!known || !(*known & Bit(phase))) {
        // The old bits are read before Set runs, as Set may move the slots that `known` points
        // into.
        IdlePhases().Set(type, (known ? *known : 0) | Bit(phase));
        ++idleLearned;
    }
}

}  // namespace

const std::ptrdiff_t* ClassTable::Find(const std::type_info& type) const {
    const Slot& slot = _slots[SlotOf(type)];
    return slot.type ? &slot.value : nullptr;
}

void ClassTable::Set(const std::type_info& type, std::ptrdiff_t value) {
    Slot& slot = _slots[SlotOf(type)];
    if (!slot.type) {
        slot.type = &type;
        ++_used;
    }
    slot.value = value;
    // At most half the slots stay in use, so the search in SlotOf always meets a free one. With 16
    // slots the ninth class makes 18 > 16, and all move to 32, as their places depend on the
    // count.
    if (2 * _used > _slots.size()) {
        std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(2 * _slots.size()));
        for (const Slot& known : old) {
            if (known.type) {
                _slots[SlotOf(*known.type)] = known;
            }
        }
    }
}

/// Where the class is, or the free slot where it would go.
size_t ClassTable::SlotOf(const std::type_info& type) const {
    // Works as a mask only while the count is a power of two, which doubling preserves.
    const size_t mask = _slots.size() - 1;
    size_t slot = (reinterpret_cast<std::uintptr_t>(&type) >> 4) & mask;
    while (_slots[slot].type && _slots[slot].type != &type) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

// The distance from the behaviour to the result is the same for all objects of one class, so the
// cast runs once per class: a result 16 bytes further on is stored as 16, a failed cast as NONE.
// The class alone is the key, so one table must serve only one cast.
void* CastTable::Apply(Behaviour& behaviour, Cast cast) {
    const std::type_info& type = typeid(behaviour);
    if (const std::ptrdiff_t* offset = _offsets.Find(type)) {
        return *offset == NONE ? nullptr : reinterpret_cast<char*>(&behaviour) + *offset;
    }
    void* found = cast(&behaviour);
    _offsets.Set(type, found ? static_cast<char*>(found) - reinterpret_cast<char*>(&behaviour) : NONE);
    return found;
}

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    _enabled = enabled;
    Refresh();
}

void Behaviour::Destroy() {
    if (_ending) {
        return;
    }
    // Detaching may drop the last other reference to this object.
    const base::Ref<Behaviour> self = this;
    End();
    MarkDestroyed();
    if (_node) {
        _node->Detach(*this);
    }
}

base::TaskHandle Behaviour::StartTask(base::Task task) {
    // Being disabled does not matter here, nor does Refresh stop tasks for it.
    const bool canRun = !_ending && (!_node || _node->IsActiveInScene());
    if (!canRun) {
        return {};
    }
    if (!_ownTasks) {
        _ownTasks = std::make_unique<base::TaskHolder>();
    }
    return _ownTasks->Start(std::move(task));
}

void Behaviour::DescribeFields(Fields& fields) {
    fields.Add("enabled", _enabled);
}

void Behaviour::WhenStarted() {
    LearnIdle(*this, Scheduler::START);
}

void Behaviour::EachFrame() {
    Scheduler::Excuse(*this, Scheduler::FRAME);
    LearnIdle(*this, Scheduler::FRAME);
}

void Behaviour::AfterFrame() {
    Scheduler::Excuse(*this, Scheduler::AFTER_FRAME);
    LearnIdle(*this, Scheduler::AFTER_FRAME);
}

void Behaviour::Refresh() {
    const base::Ref<Behaviour> self = this;
    const auto canRun = [this] { return !_ending && _node && _node->IsActiveInScene(); };
    bool running = canRun();
    if (!_woken && running) {
        _woken = true;
        base::CatchAndLog([this] { WhenWoken(); });
        running = canRun();  // the hook may have ended or moved it
    }
    if (!running) {
        StopAllTasks();
        running = canRun();
    }
    if (const bool live = _enabled && running; live != _live) {
        // Set before the hook, so that a Refresh from within the hook sees the new state and does
        // not call it again.
        _live = live;
        SceneChanges::Mark();
        if (live) {
            Scheduler::Enlist(*this);
        }
        base::CatchAndLog([&] { live ? WhenEnabled() : WhenDisabled(); });
    }
}

void Behaviour::End() {
    if (std::exchange(_ending, true)) {
        return;
    }
    // With `_ending` set this stops the tasks and, if it was live, calls WhenDisabled, so that
    // comes before WhenDestroyed.
    Refresh();
    if (_woken) {
        base::CatchAndLog([this] { WhenDestroyed(); });
    }
}

std::uint8_t Scheduler::IdlePhasesOf(const std::type_info& type) {
    const std::ptrdiff_t* idle = IdlePhases().Find(type);
    return idle ? static_cast<std::uint8_t>(*idle) : 0;
}

std::uint32_t Scheduler::IdleLearned() {
    return idleLearned;
}

void Scheduler::Preset(Behaviour& behaviour, std::uint8_t idle) {
    behaviour._wantedPhases &= static_cast<std::uint8_t>(~(idle | IDLE_UNKNOWN));
}

void Scheduler::Enlist(Behaviour& behaviour) {
    // The flag stays set, so each listing also heeds what was learned since the last.
    if (behaviour._wantedPhases & IDLE_UNKNOWN) {
        behaviour._wantedPhases &= static_cast<std::uint8_t>(~IdlePhasesOf(typeid(behaviour)));
    }
    for (const Phase phase : {START, FRAME, AFTER_FRAME}) {
        // A behaviour switched off and on between two walks is still listed and gets no second
        // entry.
        if (behaviour._wantedPhases & ~behaviour._listedPhases & Bit(phase)) {
            behaviour._listedPhases |= Bit(phase);
            ListOf(phase).emplace_back(&behaviour);
        }
    }
}

void Scheduler::Excuse(Behaviour& behaviour, Phase phase) {
    behaviour._wantedPhases &= ~Bit(phase);
}

void Scheduler::Run(Phase phase) {
    RunList(START);
    RunList(phase);
}

void Scheduler::RunList(Phase phase) {
    std::vector<base::Weak<Behaviour>>& list = ListOf(phase);
    // Hooks may enlist others and make the list grow, so the walk goes by index and not by
    // iterator.
    const size_t listedBefore = list.size();
    size_t kept = 0;
    for (size_t index = 0; index < list.size(); ++index) {
        const base::Ref<Behaviour> behaviour = list[index].Lock();
        if (!behaviour) {
            continue;
        }
        // Whoever is listed during the walk starts in it, but waits for the next for anything else.
        if (behaviour->_live && (phase == START || index < listedBefore)) {
            base::CatchAndLog([&] { Call(*behaviour, phase); });
        }
        // Asked after the call, which may have changed either. Kept entries move to the front in
        // their order; a dropped one loses its listed bit, so Enlist can add it again when it next
        // goes live.
        if (behaviour->_live && behaviour->_wantedPhases & Bit(phase)) {
            std::swap(list[kept++], list[index]);
        } else {
            behaviour->_listedPhases &= ~Bit(phase);
        }
    }
    list.resize(kept);
}

void Scheduler::Call(Behaviour& behaviour, Phase phase) {
    if (phase == START) {
        // Cleared first, so a start that throws is not repeated.
        Excuse(behaviour, START);
        behaviour.WhenStarted();
    } else if (!(behaviour._wantedPhases & Bit(START))) {
        phase == FRAME ? behaviour.EachFrame() : behaviour.AfterFrame();
    }
}

Behaviour* BehaviourAccess::FindMadeBy(const Node& node, Behaviour::Factory factory) {
    for (const base::Ref<Behaviour>& behaviour : node.BehavioursView()) {
        // Without the test for null, a null factory would match behaviours that have none.
        if (factory && behaviour->_factory == factory) {
            return behaviour.Get();
        }
    }
    return nullptr;
}

void BehaviourAccess::FieldsChanged(Behaviour& behaviour) {
    behaviour.WhenFieldsChanged();
    // "enabled" is itself a field, so its change has to take effect here.
    behaviour.Refresh();
}

}  // namespace engine
