/*
 * Builds the error that `AnyValue::As` throws for a value of another type.
 */
#include "model/game/any_value.h"

#include <stdexcept>

#include "base/log.h"

namespace tidecrown {

void AnyValue::ThrowWrongType(std::string_view name, const std::type_info& wanted) const {
    const base::Object* object = _object.Get();
    // An object is named by its dynamic class, not as the handle's `base::Object`.
    const std::type_info& held = object ? typeid(*object) : _value.type();
    throw std::invalid_argument(
        fmt::format("Parameter \"{}\" is a {}, not a {}", name, base::ClassName(held), base::ClassName(wanted)));
}

}  // namespace tidecrown
