/*
 * Builds and sends HTTP requests, tells network errors from HTTP errors, and hides secrets in text
 * meant for the log. CreateHTTPRequest picks the headers by request type and scrambles the body,
 * while its log line shows the readable body only when verbose and masked. MaskSecrets does not
 * parse JSON: it goes from colon to colon, lets EndsWithSecretKey judge the text before each one
 * and skips a secret value with EndOfValue, so it also copes with text that is cut off.
 */
#include "model/network/pipeline/server_connection.h"

#include <algorithm>
#include <cctype>

#include "base/clock.h"
#include "base/dates.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/network/encryptor.h"
#include "model/network/login/first_party_account.h"
#include "model/network/online_constants.h"
#include "platform/http.h"

namespace tidecrown {
namespace {

// Must be lower case, as must any extra words, because keys are lowered before the comparison. A
// word matches anywhere in a key, so "ticket" also covers "TicketNo".
constexpr std::string_view SECRET_WORDS[] = {"ticket", "password", "token"};

platform::HttpHeaders HeadersFor(RequestType requestType) {
    platform::HttpHeaders headers = {{"Accept", ServerConnection::JSON_CONTENT_TYPE},
                                     {"Content-Type", ServerConnection::JSON_CONTENT_TYPE}};
    if (requestType == RequestType::AutentificatedRequest) {
        // Read anew for each request, so a resend after a refresh carries the new ticket. This
        // branch returns early and sends no version header.
        headers.emplace_back(ServerConnection::USER_ID, OnlineConstants::UserId);
        headers.emplace_back(ServerConnection::TICKET_NO, OnlineConstants::TicketNo);
        return headers;
    }
    if (requestType == RequestType::LoginRequest) {
        headers.emplace_back(ServerConnection::DEVICE_ID, OnlineConstants::DeviceID());
        if (const std::string account = FirstPartyAccount::LoggedAccount(); !account.empty()) {
            headers.emplace_back(ServerConnection::GetFirstPartyHeaderKey(), account);
        }
    }
    if (OnlineConstants::SEND_VERSION()) {
        headers.emplace_back(ServerConnection::VERSION, OnlineConstants::Version());
    }
    return headers;
}

bool EndsWithSecretKey(std::string_view text, std::span<const std::string_view> moreWords) {
    const size_t closingQuote = text.find_last_not_of(" \t\r\n");
    if (closingQuote == std::string_view::npos || closingQuote == 0 || text[closingQuote] != '"') {
        return false;
    }
    // Without an opening quote rfind gives npos, and adding 1 wraps to 0, so the key starts with
    // the text.
    const size_t start = text.rfind('"', closingQuote - 1) + 1;
    const std::string_view key = text.substr(start, closingQuote - start);
    const auto holds = [key](std::string_view word) {
        // Setting bit 0x20 makes ASCII capitals small: 'T', 0x54, becomes 't', 0x74.
        return !std::ranges::search(key, word, {}, [](char c) { return static_cast<char>(c | 0x20); }).empty();
    };
    return std::ranges::any_of(SECRET_WORDS, holds) || std::ranges::any_of(moreWords, holds);
}

/// Where the value after a colon ends. In JSON that is itself inside a string, quotes come escaped.
size_t EndOfValue(std::string_view json, size_t afterColon) {
    const size_t start = std::min(json.find_first_not_of(" \t\r\n", afterColon), json.size());
    const size_t quote = json.find_first_not_of('\\', start);
    if (quote == std::string_view::npos || json[quote] != '"') {
        return std::min(json.find_first_of(json.substr(start, 1) == "[" ? "]" : ",}", start), json.size());
    }
    // A quote within the value has an odd number of backslashes before it, once the outer escaping is undone.
    const size_t escaping = quote - start;
    // In plain JSON escaping is 0 and the divisor 2: a quote after one backslash belongs to the
    // value, and one after none or two ends it. One level down escaping is 1 and the divisor 4:
    // three backslashes mean a quote within, one or five mean the end.
    for (size_t end = json.find('"', quote + 1); end != std::string_view::npos; end = json.find('"', end + 1)) {
        const size_t backslashes = end - json.find_last_not_of('\\', end - 1) - 1;
        if (backslashes % (2 * escaping + 2) == escaping) {
            return end + 1;
        }
    }
    // No closing quote, as in an excerpt that was cut: all the rest counts as the value.
    return json.size();
}

}  // namespace

ServerConnection::SentRequest ServerConnection::CreateHTTPRequest(platform::HttpMethod method, const std::string& url,
                                                                  const std::optional<std::string>& json,
                                                                  RequestType requestType, bool ownConnection) {
    // A Post without json still carries an empty object, other methods an empty text. Dividing by
    // 1000.0 keeps the fraction: 2500 would give 2.5.
    platform::HttpRequest request{
        .method = method,
        .url = url,
        .headers = HeadersFor(requestType),
        .body = Security::Encryptor::Encrypt(json.value_or(method == platform::HttpMethod::Post ? "{}" : "")),
        .timeout = OnlineConstants::REQUEST_TIMEOUT / 1000.0,
        .keepAlive = true,
        .newConnection = ownConnection,
        .maxResponseSize = OnlineConstants::MAX_ANSWER_BYTES,
    };
    base::Log::Info("<color=orange>[ServerRequest] Start at {}:</color> [URL:{},METHOD:{}]{}{}",
                    base::ToText(static_cast<float>(base::Clock::RealTime())), url, base::EnumName(method),
                    base::Log::IsVerbose() ? fmt::format("[data:{}]", MaskSecrets(json.value_or(""))) : "",
                    base::FormatDate(base::ToLocal(base::Clock::UtcNow()), "dd/MM/yyyy HH:mm:ss"));
    // Must come before the send, which moves the request away.
    AddPlatformHeader(request);
    return {++_requestId, platform::Http::Send(std::move(request))};
}

void ServerConnection::AddPlatformHeader(platform::HttpRequest& request) {
    request.headers.emplace_back("User-Agent", "Android");
}

// An exchange still under way is neither kind of error, so this tells something only once it is
// done.
bool IsNetworkError(const platform::HttpExchange& exchange) {
    return exchange.IsDone() && exchange.State() != platform::HttpState::Finished;
}

bool IsHTTPError(const platform::HttpExchange& exchange) {
    return exchange.State() == platform::HttpState::Finished && !exchange.IsSuccess();
}

std::string MaskSecrets(std::string_view json, std::span<const std::string_view> moreWords) {
    std::string masked;
    size_t copied = 0;
    size_t keyStart = 0;
    for (size_t colon = json.find(':'); colon != std::string_view::npos; colon = json.find(':', keyStart)) {
        const bool isSecret = EndsWithSecretKey(json.substr(keyStart, colon - keyStart), moreWords);
        keyStart = colon + 1;
        if (isSecret) {
            masked.append(json.substr(copied, keyStart - copied)).append("\"***\"");
            // Both positions jump past the value, so a colon inside a secret is never taken for
            // the end of a key. With {"ticket":"ab","n":1} they move to 14, and the result is
            // {"ticket":"***","n":1}.
            copied = keyStart = EndOfValue(json, keyStart);
        }
    }
    return masked.append(json.substr(copied));
}

}  // namespace tidecrown
