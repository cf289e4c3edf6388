#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/task.h"
#include "model/game/tutorial_state.h"

namespace tidecrown {

class Ftue;
class FTUEBaseStep;
class FTUENode;

/// Walks a new player through the first city, one step of the authored graphs at a time. Running steps freeze parts
/// of the game through named locks, which the screens, the city and the HUD read.
class FTUEManager final : public TutorialState {
public:
    static constexpr const char* KEY_STEPS = "FTUESteps";
    static constexpr const char* KEY_DISABLED = "FTUEDisabled";
    static constexpr const char* KEY_HIDE_TO_FTUE = "HideToFTUE";

    void Init();
    void Reset() override;
    void ClearNodes();
    /// Switches the tutorial off for this player for good.
    void Disable();

    void RunStep(const std::string& stepID);
    void StopStep();
    void SucceedStep(const std::string& stepID, int outIndex);

    /// Throws for an id that no graph has.
    [[nodiscard]] base::Ref<FTUEBaseStep> GetNode(const std::string& stepID) const;
    [[nodiscard]] base::Ref<FTUEBaseStep> FindNode(const std::string& stepID) const;
    [[nodiscard]] int GetStepState(const std::string& stepID) const;
    [[nodiscard]] bool IsStepCompleted(const std::string& stepID) const { return _completedNodes.contains(stepID); }
    [[nodiscard]] int GetStepCompletitionOutIndex(const std::string& stepID) const;
    [[nodiscard]] bool IsStepOutIndex(const std::string& stepID, int index) const;
    [[nodiscard]] bool IsNodeCompleted(const std::string& stepID, int nodeID) const;
    [[nodiscard]] bool IsNodeAvailable(const std::string& stepID, int nodeID) const;
    void ToggleNode(const std::string& stepID, int nodeID);
    void NodeStateChanged(const base::Ref<FTUENode>& node) { OnNodeStateChanged.Raise(node); }
    [[nodiscard]] bool ContainsAsset(std::string_view assetName) const;

    /// Replays a step and those after it.
    void ClearFlags(const std::string& stepID);
    /// Starts the tutorial again from nothing, here and on the server.
    void ClearAll();

    base::TaskHandle StartCoroutine(base::Task routine);
    void StopCoroutine(const base::TaskHandle& handle);

    /// The step made current last. Completing it keeps it here.
    [[nodiscard]] const base::Ref<FTUEBaseStep>& CurrentNode() const { return _currentNode; }
    /// Some step runs or waits for its start condition, so the player is being guided.
    [[nodiscard]] bool IsUnderWay() const;
    /// The last step stays current once the tutorial is over, and screens must close again then.
    [[nodiscard]] bool HoldsTheScreens() const override { return CurrentNode() && IsUnderWay(); }
    [[nodiscard]] bool IsInited() const { return _isInited; }
    [[nodiscard]] bool IsEnabled() const { return _isEnabled; }
    [[nodiscard]] const base::OrderedMap<std::string, int>& CompletedNodes() const { return _completedNodes; }
    [[nodiscard]] const base::OrderedMap<std::string, base::Ref<FTUEBaseStep>>& Nodes() const { return _nodes; }

    /// Loads the graphs of this list in place of "FTUEDebugInit"'s, for tests.
    void UseScenarios(std::vector<base::Ref<Ftue>> scenarios);

    base::Event<const base::Ref<FTUENode>&> OnNodeStateChanged;
    /// A step has just succeeded, and the steps after it are prepared.
    base::Event<const base::Ref<FTUEBaseStep>&> OnTutorialTrack;

private:
    void Load();
    void LoadScenarios();
    void CreateSteps();
    void OnInitGame();
    void Save() const;
    void StopCurrent();
    void RefreshChildren(const FTUEBaseStep& step);

    std::vector<base::Ref<Ftue>> _scenarios;
    bool _scenariosGiven = false;
    base::OrderedMap<std::string, int> _completedNodes;
    base::OrderedMap<std::string, base::Ref<FTUEBaseStep>> _nodes;
    base::Ref<FTUEBaseStep> _currentNode;
    bool _isInited = false;
    bool _isEnabled = true;
    bool _subscribedToInit = false;
};

}  // namespace tidecrown
