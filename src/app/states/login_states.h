#pragma once

#include "model/game/flow_state.h"
#include "model/network/request_error.h"

namespace tidecrown {

struct LoginDataResponse;

/// Waits, on the first start only, until the player accepts the legal documents.
class TermsAndConditions final : public FlowState {
public:
    void Enter() override;
    [[nodiscard]] bool CanRestart() const override { return false; }

private:
    static void OnAccept();
    static void NextState();
};

/// Finds a server that accepts this version of the client: production, or else staging.
class ServerSelect final : public FlowState {
public:
    void Enter() override { ProdConfiguration(); }

private:
    static void ProdConfiguration() { CheckProdCompatibility(); }
    static void CheckProdCompatibility();
    static void CheckStagingCompatibility();
    static void CheckServer(const char* configurationName, void (*onIncompatible)());
    [[nodiscard]] static bool CompatibilityError(const RequestError<>& requestError);
    static void NextState();
};

/// Logs in, asks for the player's data and creates the managers that will hold it.
class OnlineLogin final : public FlowState {
public:
    void Enter() override;
    [[nodiscard]] float Progress() const override;

private:
    static void OnLoginComplete(const LoginDataResponse& data);
    static void OnLoginError(int error);
};

}  // namespace tidecrown
