/*
 * Answers requests for content, pages, support and design data, and tells the caller whether the
 * path was one of its own. Serve picks a branch by the shape of the path: some answers are built
 * on the spot, while stored files go through Read, which tries the published folder before the
 * built one. Paths under /storage/ must first pass an AWS Signature Version 4 check against the
 * storage settings. The methods are const and share only what the constructor was given.
 */
#include "server/file_hosts.h"

#include <httplib.h>
#include <openssl/hmac.h>

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"

namespace sandbox {
namespace {

constexpr std::string_view CONTENT_FILES = "/content/files/";

std::string Hmac(std::string_view key, std::string_view text) {
    // Raw bytes rather than hex: 32 is the size of a SHA-256 digest, and IsSigned passes each
    // digest on as the next key.
    std::string digest(32, '\0');
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), reinterpret_cast<unsigned char*>(digest.data()), nullptr);
    return digest;
}

std::string Page(const std::string& name) {
    return fmt::format(
        "<!doctype html><title>Tidecrown</title><h1>Tidecrown: {}</h1>"
        "<p>You are playing on the sandbox, a server on your own machine. Nothing that you do leaves it.</p>",
        base::PercentEncode(name));
}

/// Where "contact us" leads: the address carries the player's id and device, which the page repeats.
std::string SupportPage(const httplib::Request& request) {
    return fmt::format(
        "<!doctype html><title>Tidecrown</title><h1>Tidecrown: support</h1>"
        "<p>You are playing on the sandbox, a server on your own machine, so no one reads tickets here.</p>"
        "<p>Player: {}</p>",
        base::PercentEncode(request.get_param_value("igpid")));
}

}  // namespace

FileHosts::FileHosts(std::filesystem::path built, std::filesystem::path published, Json storageSettings)
    : _built(std::move(built)), _published(std::move(published)), _storage(std::move(storageSettings)) {}

bool FileHosts::Serve(const httplib::Request& request, httplib::Response& response) const {
    const std::string& path = request.path;
    // The folders before the last slash are dropped: /storage/a/b.json gives b.json. Without a
    // slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::string origin = "https://" + request.get_header_value("Host");
    const bool isSupport = path.ends_with("/index.php") || path.starts_with("/support/");
    const bool isPage = isSupport || path.starts_with("/pages/");

    std::optional<std::string> content;
    if (path == "/content/environment") {
        content = Json{{"dlc_check", origin + "/content/version"}}.dump();
    } else if (path == "/content/version") {
        // The version is a hash of whichever manifest Read finds, so publishing another manifest
        // changes it.
        content = Json{{"manifest", "manifest.json"},
                       {"base_url", origin + std::string(CONTENT_FILES)},
                       {"package_version", base::Md5Hex(Read("content/manifest.json").value_or(""))}}
                      .dump();
    } else if (path.starts_with(CONTENT_FILES)) {
        content = Read("content/" + path.substr(CONTENT_FILES.size()));
    } else if (path.starts_with("/pages/")) {
        content = Page(name);
    } else if (isSupport) {
        content = SupportPage(request);
    } else if (path.starts_with("/storage/") && !IsSigned(request)) {
        // An unsigned request ends here; a signed one goes on to the design files below.
        response.status = 403;
        return true;
    } else if (name.ends_with(".json")) {
        content = ReadDesignFile(name);
    } else {
        // The server then treats the request as a call to the game's API.
        return false;
    }

    // A path that belongs here but has no file still counts as served, with a 404 and an empty
    // body.
    response.status = content ? 200 : 404;
    // Not a text type, which the library would compress: downloads need their length.
    response.set_content(content.value_or(""), isPage ? "text/html" : "application/octet-stream");
    return true;
}

std::optional<std::string> FileHosts::Read(const std::string& relativePath) const {
    for (const auto& root : {_published, _built}) {
        // The first root that has the file decides: if reading it fails, the next root is not
        // tried.
        if (const auto file = base::ResolveInside(root, relativePath); file && exists(*file)) {
            return base::TryReadFile(*file);
        }
    }
    return std::nullopt;
}

std::optional<std::string> FileHosts::ReadDesignFile(const std::string& name) const {
    if (name != "versions.json") {
        return Read("design/" + name);
    }
    // The list is built anew for each request. Names come from the built folder but contents
    // through Read, so a published table that replaces a built one shows up with a new signature.
    Json versions = Json::object();
    for (const auto& entry : std::filesystem::directory_iterator(_built / "design")) {
        if (const std::string table = entry.path().filename(); table.starts_with("import_")) {
            versions[table] = {{"signature", base::Md5Hex(Read("design/" + table).value_or(""))}};
        }
    }
    return versions.dump();
}

bool FileHosts::IsSigned(const httplib::Request& request) const {
    static const std::regex FORM(
        "AWS4-HMAC-SHA256 Credential=([^/]+)/([^,]+), ?SignedHeaders=([^,]+), ?Signature=(.+)");

    // Kept in a variable because the matches point into this string and are used to the end of the
    // method.
    const std::string authorization = request.get_header_value("Authorization");
    std::smatch given;
    if (!std::regex_match(authorization, given, FORM) || given[1] != Optional<std::string>(_storage, "access_key")) {
        return false;
    }

    // The canonical request: method, target, an empty query line, one line for each signed header
    // in the order given, a blank line, the header list and the hash of an empty body. The client
    // hashed the same text, so a single changed byte fails the check.
    std::string canonical = "GET\n" + request.target + "\n\n";
    for (const std::string& header : base::Split(given.str(3), ";")) {
        canonical += header + ":" + request.get_header_value(header.c_str()) + "\n";
    }
    canonical += "\n" + given.str(3) + "\n" + base::Sha256Hex("");

    // The scope has the form day/region/service/aws4_request. Each part is hashed with the digest
    // of the step before as its key, so four parts take four rounds, and their order matters.
    std::string key = "AWS4" + Optional<std::string>(_storage, "secret_key");
    for (const std::string& step : base::Split(given.str(2), "/")) {
        key = Hmac(key, step);
    }
    const std::string signedText = base::Join(
        {"AWS4-HMAC-SHA256", request.get_header_value("X-Amz-Date"), given.str(2), base::Sha256Hex(canonical)}, "\n");
    return base::ToHex(Hmac(key, signedText)) == given[4];
}

}  // namespace sandbox
