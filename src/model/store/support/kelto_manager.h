#pragma once

#include <string>
#include <vector>

#include "base/event.h"

namespace tidecrown {

/// Builds the address of the customer-support site for the logged-in player, and shows it.
class KeltoManager final : public base::Object {
public:
    static KeltoManager& Instance();
    KeltoManager();

    /// The site's root address when something that it needs is missing.
    [[nodiscard]] std::string GenerateUrl() const;
    /// Inside the game, in the view that the interface names.
    void ShowLink() const;
    /// Names what shows a page inside the game and lets the given schemes through to it, for the rest of the run.
    /// Until it does, and in a program without an interface, `ShowLink` shows nothing.
    static void SetInGameView(void (*show)(const std::string& url, const std::vector<std::string>& urlSchemes));
    /// Only the legal documents leave the support site for the browser, and only over https to their own host.
    [[nodiscard]] static bool IsLegalDocument(const std::string& address);
    void SetPayingUser();

    /// Raised by the shop when the player buys something.
    base::Event<> OnPurchasePerformed;

    std::string environment = "PROD";  // or "DEV", "QC"
    std::string country = "ro";
    std::string language = "en";
    std::string misc;
    std::string version;

private:
    /// Of whoever is logged in now.
    [[nodiscard]] static std::string inGamePlayerID();
};

}  // namespace tidecrown
