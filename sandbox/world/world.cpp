/*
 * Converts the world to JSON text and back; the conversion runs inside the try, so JSON errors
 * there name the file too.
 */
#include "world/world.h"

#include "base/files.h"

namespace sandbox {

World World::Load(const std::filesystem::path& file) {
    try {
        return Json::parse(base::ReadFile(file));
    } catch (const Json::exception& error) {
        throw std::runtime_error(file.string() + " is damaged (delete it to start a new world): " + error.what());
    }
}

std::string World::Serialize() const {
    return Json(*this).dump();
}

}  // namespace sandbox
