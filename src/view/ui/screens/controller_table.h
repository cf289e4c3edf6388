#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "model/game/controller_settings.h"

namespace tidecrown {

class BaseController;

/// The controller classes that the screen manager can make by name.
class ControllerTable {
public:
    struct Row {
        ControllerType type;
        std::string layout;  // the screen that the class is usually opened with
        base::Ref<BaseController> (*make)();
    };

    /// This run's table, which starts with every controller of the game.
    static ControllerTable& Current();
    ControllerTable() { AddGameControllers(); }

    /// Replaces a class of the same name.
    template <class Controller>
    void Add(std::string_view layout) {
        Add({ControllerType::Of<Controller>(), std::string(layout),
             []() -> base::Ref<BaseController> { return base::Make<Controller>(); }});
    }
    /// Null for an unknown class.
    [[nodiscard]] const Row* Find(const ControllerType& type) const;
    [[nodiscard]] const std::vector<Row>& Rows() const { return _rows; }

private:
    void Add(Row row);
    /// In screens/game_controllers.cpp.
    void AddGameControllers();

    std::vector<Row> _rows;
};

}  // namespace tidecrown
