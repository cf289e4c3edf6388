/*
 * Keeps the progress of the tutorial: which steps are completed and by which exit, and which step
 * is current. Init restores the saved progress, loads the scenario graphs and builds run-time
 * steps from them. A step that finishes comes back through SucceedStep, which records its exit,
 * stops the current step and refreshes the steps behind its outgoing edges; these may start at
 * once, inside the same call. Steps are known by a global id of asset name and node id, and
 * progress is saved at checkpoints and in ClearFlags.
 */
#include "view/tutorial/ftue_manager.h"

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "engine/resources/resources.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_loader_manager.h"
#include "model/game/game_manager.h"
#include "model/network/online_manager.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"
#include "view/tutorial/ftue_graph.h"
#include "view/tutorial/ftue_steps.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

constexpr const char* INPUT_LOCKS[] = {"UI", "Buildings", "Slots", "NPCs"};

}  // namespace

// The order matters: CreateSteps reads the enabled flag that Load sets and the scenarios that
// LoadScenarios fills.
void FTUEManager::Init() {
    Load();
    LoadScenarios();
    CreateSteps();
    _isInited = true;
    // Init can run again, and the flag keeps OnInitGame from being subscribed twice. With no game
    // loader yet, the flag stays false and the next Init tries again.
    if (!_subscribedToInit && Game().gameLoader) {
        _subscribedToInit = true;
        Game().gameLoader->onInitEvent.Add(this, &FTUEManager::OnInitGame);
    }
}

void FTUEManager::UseScenarios(std::vector<base::Ref<Ftue>> scenarios) {
    _scenarios = std::move(scenarios);
    _scenariosGiven = true;
}

void FTUEManager::LoadScenarios() {
    if (_scenariosGiven) {
        return;
    }
    _scenarios.clear();
    const base::Ref<FTUEDebugInit> list = engine::Resources::Require<FTUEDebugInit>(FTUEDebugInit::FILE_NAME);
    for (const std::string& path : list->ftueScenarios) {
        if (!path.empty()) {
            _scenarios.push_back(engine::Resources::Require<Ftue>(path));
        }
    }
}

void FTUEManager::Load() {
    _completedNodes.clear();
    if (PlayerPrefsManager::HasKey(KEY_DISABLED) && PlayerPrefsManager::GetBool(KEY_DISABLED)) {
        _isEnabled = false;
        return;
    }
    _isEnabled = true;
    // "City*1:0;City*4:2" restores step City*1 with exit 0 and City*4 with exit 2. A piece without
    // a colon is skipped silently, and text after a second colon is ignored.
    const std::optional<std::string> saved = PlayerPrefsManager::GetString(KEY_STEPS);
    if (!saved) {
        return;
    }
    // The text comes back from the server's backup at every login, so a bad piece must not stop the game.
    for (const std::string& piece : base::Split(*saved, ";")) {
        if (piece.empty()) {
            continue;
        }
        const std::vector<std::string> parts = base::Split(piece, ":");
        if (parts.size() < 2) {
            continue;
        }
        const std::optional<int> exit = base::ParseInt(parts[1]);
        if (!exit) {
            base::Log::Warning("[FTUE] The saved step \"{}\" has no exit number, and is skipped", piece);
            continue;
        }
        if (!_completedNodes.TryAdd(parts[0], *exit)) {
            base::Log::Warning("[FTUE] The step {} is saved twice; its first exit counts", parts[0]);
        }
    }
}

void FTUEManager::CreateSteps() {
    _nodes.clear();
    if (!_isEnabled) {
        return;
    }
    const auto add = [&](base::Ref<FTUEBaseStep> step) {
        if (!_nodes.TryAdd(step->ID, step)) {
            throw engine::AssetError(step->assetName, "two steps have the id " + step->ID);
        }
    };
    for (const base::Ref<Ftue>& asset : _scenarios) {
        const std::string name = asset->Name();
        for (const auto& node : asset->Steps) {
            auto step = base::Make<FTUEStep>(node, *this, name);
            add(step);
            step->CreateNodes();
        }
        for (const auto& node : asset->ORs) {
            add(base::Make<FTUEORStep>(node, *this, name));
        }
        for (const auto& node : asset->ANDs) {
            add(base::Make<FTUEANDStep>(node, *this, name));
        }
        for (const auto& node : asset->Hubs) {
            add(base::Make<FTUEHUBStep>(node, *this, name));
        }
    }
    // A step looks up its neighbours through FindNode, which gives null for one not yet added, so
    // the map is filled before any step is initialised.
    for (const base::Ref<FTUEBaseStep>& step : _nodes.Values()) {
        step->Init();
    }
}

void FTUEManager::OnInitGame() {
    for (const base::Ref<FTUEBaseStep>& step : _nodes.Values()) {
        if (step->State == FTUENodeState::Available) {
            step->Warmup();
        }
    }
}

void FTUEManager::Reset() {
    ClearNodes();
}

void FTUEManager::ClearNodes() {
    _currentNode = nullptr;
    for (const base::Ref<FTUEBaseStep>& step : _nodes.Values()) {
        step->Clear();
    }
}

void FTUEManager::Disable() {
    PlayerPrefsManager::SetBoolAndSave(KEY_DISABLED, true);
    ClearNodes();
    for (const char* lock : INPUT_LOCKS) {
        RemoveLock(lock);
    }
    if (UI().Canvas()) {
        UI().CanvasLock(false);
    }
    PlayerPrefsManager::SetBoolToServer(KEY_HIDE_TO_FTUE, true);
    OnDisableFTUE.Raise();
}

void FTUEManager::StopCurrent() {
    if (_currentNode) {
        const base::Ref<FTUEBaseStep> current = _currentNode;
        current->Stop();
    }
}

void FTUEManager::RunStep(const std::string& stepID) {
    // Stopping first also allows a restart of the current step: Stop takes its State out of the
    // running ones, and Run acts only on a step that is not under way.
    StopCurrent();
    _currentNode = GetNode(stepID);
    const base::Ref<FTUEBaseStep> current = _currentNode;
    current->Run();
}

void FTUEManager::StopStep() {
    if (_currentNode) {
        StopCurrent();
        _currentNode = nullptr;
    }
}

void FTUEManager::SucceedStep(const std::string& stepID, int outIndex) {
    const base::Ref<FTUEBaseStep> step = GetNode(stepID);
    // Recorded before anything else, because both StopCurrent and the refresh below read this map:
    // the finished step must count as Completed, and the next steps compare its exit with their
    // edges. An exit recorded earlier stays.
    _completedNodes.TryAdd(stepID, outIndex);
    // A step without a checkpoint is kept in memory only. The next save writes the whole list, so
    // it is included then.
    if (const auto* graph = dynamic_cast<const StepNode*>(step->GraphNode().Get()); graph && graph->checkpoint) {
        Save();
    }
    StopCurrent();
    // A refreshed step may run or, as a combiner, complete within this loop. Its own SucceedStep
    // then returns first, so its events are raised before those of this step.
    for (const Connection& edge : std::vector<Connection>(step->GraphNode()->outbound)) {
        if (const base::Ref<FTUEBaseStep> next = FindNode(step->GetGlobalNodeID(edge.id))) {
            next->RefreshPrereqs();
        }
    }
    const auto* node = dynamic_cast<const StepNode*>(step->GraphNode().Get());
    OnStepSucceeded.Raise(node ? std::optional(node->description) : std::nullopt);
    OnTutorialTrack.Raise(step);
}

void FTUEManager::Save() const {
    std::string text;
    for (const auto& [id, exit] : _completedNodes) {
        text += fmt::format("{}{}:{}", text.empty() ? "" : ";", id, exit);
    }
    PlayerPrefsManager::SetStringToServer(KEY_STEPS, text);
}

base::Ref<FTUEBaseStep> FTUEManager::GetNode(const std::string& stepID) const {
    return _nodes.at(stepID);
}

base::Ref<FTUEBaseStep> FTUEManager::FindNode(const std::string& stepID) const {
    return _nodes.ValueOr(stepID);
}

int FTUEManager::GetStepState(const std::string& stepID) const {
    return static_cast<int>(GetNode(stepID)->State);
}

int FTUEManager::GetStepCompletitionOutIndex(const std::string& stepID) const {
    return _completedNodes.at(stepID);
}

bool FTUEManager::IsStepOutIndex(const std::string& stepID, int index) const {
    const base::Ref<FTUEBaseStep> step = FindNode(stepID);
    // The completed check has to come first: FTUEStep::IsStepOutIndex reads the exit with at,
    // which throws for a step that is not completed. A saved step that the graphs no longer have
    // gives false.
    return IsStepCompleted(stepID) && step && step->IsStepOutIndex(index);
}

bool FTUEManager::IsNodeCompleted(const std::string& stepID, int nodeID) const {
    return GetNode(stepID)->IsNodeCompleted(nodeID);
}

bool FTUEManager::IsNodeAvailable(const std::string& stepID, int nodeID) const {
    return GetNode(stepID)->IsNodeAvailable(nodeID);
}

void FTUEManager::ToggleNode(const std::string& stepID, int nodeID) {
    GetNode(stepID)->ToggleNode(nodeID);
}

bool FTUEManager::ContainsAsset(std::string_view assetName) const {
    return std::ranges::any_of(_scenarios, [&](const base::Ref<Ftue>& asset) { return asset->Name() == assetName; });
}

bool FTUEManager::IsUnderWay() const {
    return std::ranges::any_of(_nodes, [](const auto& entry) {
        const base::Ref<FTUEBaseStep>& step = entry.second;
        return step->IsRunning() || step->State == FTUENodeState::Available;
    });
}

void FTUEManager::ClearFlags(const std::string& stepID) {
    const base::Ref<FTUEBaseStep> step = GetNode(stepID);
    if (_currentNode == step) {
        StopStep();
    }
    _completedNodes.erase(stepID);
    step->RefreshPrereqs();
    RefreshChildren(*step);
    // Saved without waiting for a checkpoint, so that the removed entries are gone from the saved
    // text too.
    Save();
}

// Goes depth first through the steps after this one and ends where a step has no outgoing edges,
// so it needs graphs without circles.
void FTUEManager::RefreshChildren(const FTUEBaseStep& step) {
    for (const Connection& edge : std::vector<Connection>(step.GraphNode()->outbound)) {
        const base::Ref<FTUEBaseStep> next = FindNode(step.GetGlobalNodeID(edge.id));
        if (!next) {
            continue;
        }
        // Erased before the refresh, or CheckPrereqs would still answer Completed.
        _completedNodes.erase(next->ID);
        if (_currentNode == next) {
            StopStep();
        }
        next->RefreshPrereqs();
        RefreshChildren(*next);
    }
}

void FTUEManager::ClearAll() {
    PlayerPrefsManager::DeleteKeyFromServer(KEY_STEPS);
    Game().online->RequestsManager().RequestFTUEResetStep(std::nullopt, Guarded([this](const std::string&) {
                                                              Load();
                                                              // The old steps are cleared while they can still be
                                                              // reached: CreateSteps empties the map, and the
                                                              // manager could not turn their logics off
                                                              // afterwards.
                                                              ClearNodes();
                                                              CreateSteps();
                                                              // This rebuild does not raise the init event, so the
                                                              // warm-up that the event brings is called directly.
                                                              OnInitGame();
                                                          }));
}

base::TaskHandle FTUEManager::StartCoroutine(base::Task routine) {
    return CoroutineManager::Instance().StartCoroutine(std::move(routine));
}

void FTUEManager::StopCoroutine(const base::TaskHandle& handle) {
    CoroutineManager::Instance().StopCoroutine(handle);
}

}  // namespace tidecrown
