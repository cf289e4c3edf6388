/*
 * Renders a plain request as text and polls an exchange until it is done or out of time, with a
 * null `www` marking the timeout.
 */
#include "model/network/plain_requests.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/text.h"

namespace tidecrown {

std::string URLRequest::ToString() const {
    std::vector<std::string> pairs;
    // Unsigned, so that a byte above 0x7F formats as two digits: 0xC3 gives C3, not a negative
    // number.
    for (const unsigned char byte : DATA.value_or("")) {
        pairs.push_back(fmt::format("{:02X}", byte));
    }
    return fmt::format("[{}][{}][{}]", URL, METHOD, DATA ? base::Join(pairs, "-") : "NULL");
}

CustomWWW::CustomWWW(base::Ref<platform::HttpExchange> exchange, int timeoutMilliseconds)
    : www(std::move(exchange)),
      url(www ? www->Url() : "NULL"),
      startTime(base::Clock::RealTime()),
      timeoutSeconds(timeoutMilliseconds / 1000.0) {}

bool CustomWWW::keepWaiting() {
    if (!www || www->IsDone()) {
        return false;
    }
    if (base::Clock::RealTime() - startTime <= timeoutSeconds) {
        return true;
    }
    // Clearing `www` is what makes `timedout` true, and later calls then return false without a
    // second abort.
    std::exchange(www, nullptr)->Abort();
    return false;
}

bool CustomWWW::HasNetworkError() const {
    if (www && (!www->IsDone() || www->IsSuccess())) {
        return false;
    }
    base::Log::Warning("[ServerRequest] URLRequest {}: {}. Error: {}", www ? "failed" : "timeout", url,
                       www ? www->ErrorText() + " " + www->Body() : "NULL");
    return true;
}

}  // namespace tidecrown
