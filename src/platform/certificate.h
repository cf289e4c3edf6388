#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

/// Writes a new key and a certificate signed with it, both as PEM, for a server on this machine.
/// `names` are like "DNS:localhost" or "IP:127.0.0.1". Throws on failure.
void WriteSelfSignedCertificate(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile,
                                const std::vector<std::string>& names);

}  // namespace platform
