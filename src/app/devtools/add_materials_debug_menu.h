#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/devtools/abstract_debug_menu.h"
#include "app/devtools/debugging_widgets.h"

namespace tidecrown {

class MaterialItem;

/// Grants crafting materials: an amount per material and level, or one for all of them at once.
class AddMaterialsDebugMenu final : public AbstractDebugMenuGuiShortcuts {
public:
    static constexpr int ALL = 0;              // the amount key of a material's all-levels input
    static constexpr const char* EMPTY = "-";  // an input of mixed amounts; never applied to others
    static constexpr const char* ZERO = "0";
    static constexpr int VERTICAL_SPACING = 15;  // pixels between materials

    /// One material's inputs: all levels, and one per level when expanded.
    class MaterialEntry {
    public:
        MaterialEntry(const MaterialItem& material, const std::vector<int>& rarities, std::function<void()> reset);

        /// Gives the height drawn.
        int Draw(int y, const AddMaterialsDebugMenu& menu);
        void ResetAmounts(const std::string& text);
        [[nodiscard]] int CurrentHeight(int elementHeight) const;

        std::map<int, std::unique_ptr<DebuggingInputItem>> Amounts;
        base::Event<> OnAmountChanged;
        std::string Code;
        bool IsShown = false;

    private:
        std::string _name;
        std::vector<int> _rarities;
    };

protected:
    [[nodiscard]] bool ShouldDrawBackground() const override { return true; }
    void DrawGUI() override;

private:
    void Init();
    void ClearMainInput();
    void RequestAddMaterials();

    int _elementHeight = 0;
    int _horizontalSpacing = 0;
    int _materialNameWidth = 0;
    int _rarityWidth = 0;
    std::vector<int> _raritiesNames;
    bool _initialized = false;
    std::vector<std::unique_ptr<MaterialEntry>> _materials;
    engine::Vec2 _scrollAmount{0};
    int _scrollArea = 0;
    DebuggingInputItem _allMaterialsInput{EMPTY};
    std::string _requestButtonText = "Request!";
};

}  // namespace tidecrown
