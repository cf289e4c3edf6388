/*
 * Keeps a screen's named values in one map per kind, and the predicates that judge such a bag.
 * Adding goes through a helper that refuses a taken name and reading through one that refuses a
 * missing name, while overwriting and removing accept either case. Adding and overwriting return
 * the bag itself, so that calls can be chained. The predicates sit in one global map, keyed by the
 * screen's name.
 */
#include "model/game/controller_parameters.h"

#include <stdexcept>

#include <fmt/core.h>

#include "base/globals.h"

namespace tidecrown {
namespace {

// `try_emplace` changes nothing when the name is taken, so the first value outlives the throw:
// adding "Slot" as 1 and then as 2 throws and leaves 1.
template <class Map>
void Add(Map& map, std::string_view name, typename Map::mapped_type value) {
    if (!map.try_emplace(std::string(name), std::move(value)).second) {
        throw std::invalid_argument(fmt::format("Parameter \"{}\" is already in the bag", name));
    }
}

// The result refers into the map: overwriting the name changes what it shows, and removing the
// name leaves it dangling.
template <class Map>
const typename Map::mapped_type& Get(const Map& map, std::string_view name) {
    const auto found = map.find(name);
    if (found == map.end()) {
        throw std::out_of_range(fmt::format("Parameter \"{}\" is not in the bag", name));
    }
    return found->second;
}

auto& Validators() {
    return base::Global<std::map<std::string, ControllerParametersValidator::Predicate, std::less<>>>();
}

}  // namespace

// Bags are changed in place, so a shared empty one would carry names from one screen to the next.
ParametersRef ControllerParameters::Empty() {
    return base::Make<ControllerParameters>();
}

ParametersRef ControllerParameters::AddParameter(std::string_view name, std::string_view value) {
    Add(stringParameters, name, std::string(value));
    return this;
}

ParametersRef ControllerParameters::OverwriteParameter(std::string_view name, std::string_view value) {
    // Creates the name when it is missing.
    stringParameters[std::string(name)] = value;
    return this;
}

// Without this overload a literal would prefer the built-in conversion to `bool`, whose overload
// is deleted, over the one to `std::string_view`. The pointer must not be null, since its length
// is read.
ParametersRef ControllerParameters::AddParameter(std::string_view name, const char* value) {
    return AddParameter(name, std::string_view(value));
}

// Here the `bool` overload exists, so without this one a literal would be stored as true among the
// bools.
ParametersRef ControllerParameters::OverwriteParameter(std::string_view name, const char* value) {
    return OverwriteParameter(name, std::string_view(value));
}

ParametersRef ControllerParameters::AddParameter(std::string_view name, int value) {
    Add(integerParameters, name, value);
    return this;
}

// Replaces only an integer: after `AddParameter("Slot", 1.0F)`, overwriting "Slot" with 2 leaves
// the float 1 beside the new integer.
ParametersRef ControllerParameters::OverwriteParameter(std::string_view name, int value) {
    integerParameters[std::string(name)] = value;
    return this;
}

ParametersRef ControllerParameters::AddParameter(std::string_view name, float value) {
    Add(floatParameters, name, value);
    return this;
}

ParametersRef ControllerParameters::OverwriteParameter(std::string_view name, float value) {
    floatParameters[std::string(name)] = value;
    return this;
}

ParametersRef ControllerParameters::AddBoolParameter(std::string_view name, bool value) {
    Add(boolParameters, name, value);
    return this;
}

ParametersRef ControllerParameters::OverwriteParameter(std::string_view name, bool value) {
    boolParameters[std::string(name)] = value;
    return this;
}

// A value that is "nothing" still takes its name: `HasObject` then says true, the typed
// `GetObject` returns empty and a second add throws.
ParametersRef ControllerParameters::AddObject(std::string_view name, AnyValue value) {
    Add(objectParameters, name, std::move(value));
    return this;
}

ParametersRef ControllerParameters::OverwriteObject(std::string_view name, AnyValue value) {
    objectParameters[std::string(name)] = std::move(value);
    return this;
}

bool ControllerParameters::HasString(std::string_view name) const {
    return stringParameters.contains(name);
}

std::string ControllerParameters::GetString(std::string_view name) const {
    return Get(stringParameters, name);
}

void ControllerParameters::RemoveString(std::string_view name) {
    // Erasing needs a real key, as `std::map` takes other key types there only from C++23 on. A
    // missing name is ignored.
    stringParameters.erase(std::string(name));
}

bool ControllerParameters::HasInteger(std::string_view name) const {
    return integerParameters.contains(name);
}

int ControllerParameters::GetInteger(std::string_view name) const {
    return Get(integerParameters, name);
}

void ControllerParameters::RemoveInteger(std::string_view name) {
    integerParameters.erase(std::string(name));
}

bool ControllerParameters::HasFloat(std::string_view name) const {
    return floatParameters.contains(name);
}

float ControllerParameters::GetFloat(std::string_view name) const {
    return Get(floatParameters, name);
}

void ControllerParameters::RemoveFloat(std::string_view name) {
    floatParameters.erase(std::string(name));
}

bool ControllerParameters::HasBool(std::string_view name) const {
    return boolParameters.contains(name);
}

bool ControllerParameters::GetBool(std::string_view name) const {
    return Get(boolParameters, name);
}

void ControllerParameters::RemoveBool(std::string_view name) {
    boolParameters.erase(std::string(name));
}

bool ControllerParameters::HasObject(std::string_view name) const {
    return objectParameters.contains(name);
}

const AnyValue& ControllerParameters::GetObject(std::string_view name) const {
    return Get(objectParameters, name);
}

void ControllerParameters::RemoveObject(std::string_view name) {
    objectParameters.erase(std::string(name));
}

// A later predicate for the same screen is dropped silently. An empty one must not be passed, as
// calling it in `Validate` would throw.
void ControllerParametersValidator::AddValidationMethod(std::string_view uiObjectType, Predicate predicate) {
    Validators().try_emplace(std::string(uiObjectType), std::move(predicate));
}

bool ControllerParametersValidator::Validate(std::string_view uiObjectType, const ParametersRef& parameters) {
    // Comes before the lookup because a predicate receives the bag by reference.
    if (!parameters) {
        return false;
    }
    const auto found = Validators().find(uiObjectType);
    return found == Validators().end() || found->second(*parameters);
}

}  // namespace tidecrown
