/*
 * Draws a scrolling list of materials with amount inputs and sends the chosen amounts to the
 * server as one request. Inputs work on three levels: the main one fills every material, a
 * material's ALL input fills its levels, and a level's input stands for itself. A change lower
 * down sets the inputs above it to EMPTY, since they no longer speak for everything below. Init
 * builds the entries and their event links on the first draw that finds materials.
 */
#include "app/devtools/add_materials_debug_menu.h"

#include "base/enum_names.h"
#include "base/numbers.h"
#include "engine/gui/immediate_gui.h"
#include "engine/loop/screen.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/materials_data.h"
#include "model/designdata/types/item_types.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/developer_messages.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

using engine::ImmediateGui;

// The handlers capture this, so an entry must stay at one address; the page therefore holds its
// entries by unique_ptr, and a growing vector moves only the pointers. ALL is 0 and shares the map
// with the rarities, whose own numbers must differ from it.
AddMaterialsDebugMenu::MaterialEntry::MaterialEntry(const MaterialItem& material, const std::vector<int>& rarities,
                                                    std::function<void()> reset)
    : Code(material.code), _name(material.Text()), _rarities(rarities) {
    Amounts[ALL] = std::make_unique<DebuggingInputItem>(ZERO);
    OnAmountChanged.Add([this] { Amounts.at(ALL)->Text = EMPTY; });
    for (const int rarity : rarities) {
        Amounts[rarity] = std::make_unique<DebuggingInputItem>(ZERO);
        Amounts[rarity]->OnValueChanged.Add([this](const std::string&) { OnAmountChanged.Raise(); });
    }
    // Typing in the ALL input copies the text to the material's levels, then calls reset, through
    // which the page marks its main input as mixed.
    Amounts.at(ALL)->OnValueChanged.Add([this, reset = std::move(reset)](const std::string& text) {
        ResetAmounts(text);
        reset();
    });
}

void AddMaterialsDebugMenu::MaterialEntry::ResetAmounts(const std::string& text) {
    // EMPTY marks mixed amounts and is no amount itself. Copying it down would wipe what was typed
    // for the single levels.
    if (text == EMPTY) {
        return;
    }
    for (auto& [key, input] : Amounts) {
        input->Text = text;
    }
}

int AddMaterialsDebugMenu::MaterialEntry::CurrentHeight(int elementHeight) const {
    // With five rarities and rows of 54 pixels an open entry takes (5 + 1) * 54 = 324 pixels, and
    // a closed one 54.
    return IsShown ? (static_cast<int>(_rarities.size()) + 1) * elementHeight : elementHeight;
}

int AddMaterialsDebugMenu::MaterialEntry::Draw(int y, const AddMaterialsDebugMenu& menu) {
    const int eh = menu._elementHeight;
    const int hs = menu._horizontalSpacing;
    const int nw = menu._materialNameWidth;
    const int rw = menu._rarityWidth / 2;
    DrawLabel(hs, y, nw, eh + 10, _name);
    // A click flips IsShown before the rows below are drawn, so the height returned at the end
    // already fits the new state. The scroll area was measured earlier in the frame and follows in
    // the next one.
    DrawButton(nw + hs, y, rw, eh, "All", [this] { IsShown = !IsShown; });
    Amounts.at(ALL)->Draw(rw + nw + 2 * hs, y, rw - hs, eh);
    if (IsShown) {
        for (size_t i = 0; i < _rarities.size(); ++i) {
            const int rowY = y + static_cast<int>(i + 1) * eh;
            DrawLabel(hs + nw, rowY, rw, eh, base::EnumName(static_cast<Rarity>(_rarities[i])));
            Amounts.at(_rarities[i])->Draw(nw + rw + 2 * hs, rowY, rw - hs, eh);
        }
    }
    return CurrentHeight(eh);
}

void AddMaterialsDebugMenu::DrawGUI() {
    // Init runs once. Were it run before the design data arrived, the list would stay empty for
    // good.
    if (Design().materialsData->materials.empty()) {
        return;
    }
    if (!_initialized) {
        Init();
    }
    const int W = engine::Screen::Width();
    const int H = engine::Screen::Height();
    const int eh = _elementHeight;
    const int hs = _horizontalSpacing;
    const int nw = _materialNameWidth;
    const int rw = _rarityWidth / 2;
    constexpr int TOP = 30;
    constexpr int LIST_TOP = 100;
    constexpr int LIST_MARGIN = 130;
    DrawLabel(hs, TOP, nw, eh + 15, "All levels: ");
    _allMaterialsInput.Draw(nw + hs, TOP, rw, eh);
    DrawButton(nw + 2 * hs + rw, TOP, rw, eh, _requestButtonText, [this] { RequestAddMaterials(); });
    // The content height is the sum of the same heights and gaps by which the drawing loop below
    // advances y; the two must change together, or the last entries can't be scrolled to.
    int total = 0;
    for (const std::unique_ptr<MaterialEntry>& entry : _materials) {
        total += entry->CurrentHeight(eh) + VERTICAL_SPACING;
    }
    _scrollAmount = ImmediateGui::BeginScrollView(
        {0, static_cast<float>(LIST_TOP), static_cast<float>(W), static_cast<float>(H - LIST_MARGIN)}, _scrollAmount,
        {0, static_cast<float>(LIST_TOP), static_cast<float>(_scrollArea), static_cast<float>(total)});
    int y = LIST_TOP;
    for (const std::unique_ptr<MaterialEntry>& entry : _materials) {
        y += entry->Draw(y, *this) + VERTICAL_SPACING;
    }
    ImmediateGui::EndScrollView();
}

void AddMaterialsDebugMenu::Init() {
    _elementHeight = engine::Screen::Height() / 20;
    _horizontalSpacing = engine::Screen::Width() / 100;
    _raritiesNames.clear();
    for (const Rarity rarity : base::EnumValues<Rarity>()) {
        _raritiesNames.push_back(static_cast<int>(rarity));
    }
    // The content is one pixel narrower than the space beside the vertical scrollbar, so no
    // horizontal scrolling is needed. A screen 1000 wide with a scrollbar of 70 gives 929.
    _scrollArea =
        static_cast<int>(static_cast<float>(engine::Screen::Width()) - ImmediateGui::Skin().verticalScrollbarWidth) - 1;
    // With a scroll area of 929 and a spacing of 10 the name gets 309 - 20 = 289 pixels and the
    // rarity part 619 - 20 = 599. Drawing halves the latter into two columns of 299, one for the
    // level's name and one for its input.
    _materialNameWidth = _scrollArea / 3 - 2 * _horizontalSpacing;
    _rarityWidth = (2 * _scrollArea) / 3 - 2 * _horizontalSpacing;
    _allMaterialsInput.Text = EMPTY;
    for (const auto& [code, material] : Design().materialsData->materials) {
        auto entry = std::make_unique<MaterialEntry>(*material, _raritiesNames, [this] { ClearMainInput(); });
        // An edit of a single level reaches the main input through this event, while an edit of
        // ALL reaches it through the reset callback given above.
        entry->OnAmountChanged.Add(this, &AddMaterialsDebugMenu::ClearMainInput);
        _materials.push_back(std::move(entry));
    }
    _allMaterialsInput.OnValueChanged.Add(this, [this](const std::string& text) {
        for (const std::unique_ptr<MaterialEntry>& entry : _materials) {
            entry->ResetAmounts(text);
        }
    });
    _initialized = true;
}

void AddMaterialsDebugMenu::ClearMainInput() {
    _allMaterialsInput.Text = EMPTY;
}

void AddMaterialsDebugMenu::RequestAddMaterials() {
    _requestButtonText = "Requesting...";
    DebugAddMaterialsRequestData request;
    for (const std::unique_ptr<MaterialEntry>& entry : _materials) {
        for (const auto& [key, input] : entry->Amounts) {
            const std::optional<int> amount = base::ParseInt(input->Text);
            // ALL is left out because its amount has already been copied to the levels. Zeros and
            // text that isn't a number are skipped, but a negative amount is sent.
            if (key != ALL && amount && *amount != 0) {
                // The map entry for a material comes into being here, so materials with no amount
                // don't appear in the request.
                request.material_levels[entry->Code][std::to_string(key)] = *amount;
            }
        }
    }
    Requests().RequestDebugAddMaterials(request, Guarded([this](const DebugAddMaterialsResponseData& response) {
                                            _requestButtonText = "Request!";
                                            if (Game().craftingMechanic) {
                                                // The answer carries the material stock, which
                                                // replaces the local one; the requested amounts
                                                // aren't added on this side.
                                                Game().craftingMechanic->OverwriteMaterialsDict(response.materials);
                                            }
                                        }),
                                        Guarded([this](int) { _requestButtonText = "Try again!"; }));
}

}  // namespace tidecrown
