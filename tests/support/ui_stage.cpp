/*
 * Opens real screens without a game and plays the user on them. The constructor loads the texts,
 * creates the UI root and hooks the screen manager into the frame loop. Gestures then queue input
 * and run frames until it has been consumed, so a test can look at the result as soon as a call
 * returns.
 */
#include "support/ui_stage.h"

#include <cstdlib>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "support/content_folders.h"
#include "view/content/localization_loader.h"
#include "view/ui/layout/pax_ui_builder.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/screens/ui_root.h"

namespace test {

using namespace tidecrown;
using engine::Input;

std::filesystem::path GalleryFolder() {
    const char* folder = std::getenv("TIDECROWN_GALLERY");
    // An unset variable gives a null pointer, from which a path must not be built.
    return folder ? folder : "";
}

UiStage::UiStage(engine::IVec2 size, engine::LoopMode mode)
    : loop({.mode = mode, .size = size, .resources = AllResources()}) {
    // The order matters: the texts are loaded before the root is created, and the root exists
    // before a frame can call `UI().Update()`. The loop is a member, so it is already up here.
    PaxUIManager::ServeTheModel();
    engine::Node::Create("Texts")->Add<LocalizationLoader>()->Texts().AddRecords(
        engine::Resources::Require<engine::TextAsset>("Localization/EnP")->Text());
    CreateUIRoot();
    engine::Loop::Events().OnFrame.Add([] { UI().Update(); });
    Step();
}

ComponentRef UiStage::Build(std::string_view layout) {
    ComponentRef root = PaxUIBuilder::BuildFromSymbol(layout, BuildMode::Prebuilt, &UI().Canvas()->GetNode());
    root->OnBuildingComplete(nullptr, nullptr);
    // One frame, so that the new layout has been through the loop before the test touches it.
    Step();
    return root;
}

void UiStage::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        loop.Step();
    }
}

void UiStage::Wait(double seconds) {
    loop.StepFor(seconds);
}

void UiStage::FinishInput() {
    while (Input::HasQueuedEvents()) {
        Step();
    }
    // Runs even if nothing was queued, and lets what the last event set off take effect.
    Step(2);
}

engine::Vec2 UiStage::MiddleOf(const ComponentRef& element) {
    // Brings the layout up to date, so that a change made since the last frame counts in the
    // rectangle.
    engine::CanvasSystem::Update();
    return element->GetRect().ScreenRect().Center();
}

void UiStage::Tap(const ComponentRef& element) {
    TapAt(MiddleOf(element));
}

void UiStage::TapAt(engine::Vec2 point) {
    Input::Click(point);
    FinishInput();
}

void UiStage::TapText(std::string_view text) {
    engine::CanvasSystem::Update();
    const std::vector<base::Ref<engine::Text>> texts = engine::CanvasSystem::VisibleTexts();
    const auto found =
        std::find_if(texts.rbegin(), texts.rend(), [&](const auto& shown) { return shown->GetText() == text; });
    if (found == texts.rend()) {
        throw std::runtime_error(fmt::format("\"{}\" is not on the screen", text));
    }
    TapAt((*found)->GetRect().ScreenRect().Center());
}

void UiStage::Drag(engine::Vec2 from, engine::Vec2 by) {
    constexpr int MOVES = 5;
    Input::PressPointer(from);
    for (int move = 1; move <= MOVES; ++move) {
        // The frame comes before the move, so the press is handled on its own first. A drag from x
        // 100 by 50 passes 110, 120, 130, 140 and 150.
        Step();
        Input::MovePointer(from + by * (static_cast<float>(move) / MOVES));
    }
    Step(2);
    // Released exactly where the last move ended, so lifting the pointer adds no distance.
    Input::ReleasePointer(from + by);
    FinishInput();
}

void UiStage::Type(std::string text) {
    Input::TypeText(std::move(text));
    FinishInput();
}

void UiStage::Press(engine::Key key) {
    Input::PressKey(key);
    FinishInput();
}

std::vector<std::string> UiStage::VisibleTexts() {
    engine::CanvasSystem::Update();
    std::vector<std::string> texts;
    for (const base::Ref<engine::Text>& text : engine::CanvasSystem::VisibleTexts()) {
        texts.push_back(text->GetText());
    }
    return texts;
}

}  // namespace test
