#pragma once

#include <filesystem>

#include "json.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace sandbox {

/// The design-data bucket and web host, the content service and the legal pages. A file under
/// "published" in the state folder takes the place of the built one.
class FileHosts {
public:
    FileHosts(std::filesystem::path built, std::filesystem::path published, Json storageSettings);

    /// False when the path belongs to none of them.
    bool Serve(const httplib::Request& request, httplib::Response& response) const;

private:
    [[nodiscard]] std::optional<std::string> Read(const std::string& relativePath) const;
    [[nodiscard]] std::optional<std::string> ReadDesignFile(const std::string& name) const;
    [[nodiscard]] bool IsSigned(const httplib::Request& request) const;

    std::filesystem::path _built;
    std::filesystem::path _published;
    Json _storage;
};

}  // namespace sandbox
