#include "base/files.h"
#include "fuzz/target_list.h"
#include "fuzz/targets.h"
#include "model/network/encryptor.h"
#include "support/test_support.h"

namespace test::fuzz {
namespace {

/// Where each number of a JSON text begins, and its length.
std::vector<std::pair<size_t, size_t>> Numbers(std::string_view json) {
    std::vector<std::pair<size_t, size_t>> found;
    bool inText = false;
    for (size_t at = 0; at < json.size(); ++at) {
        const char c = json[at];
        if (inText) {
            at += c == '\\' ? 1 : 0;
            inText = c != '"';
        } else if (c == '"') {
            inText = true;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const size_t end = std::min(json.find_first_not_of("0123456789+-.eE", at), json.size());
            found.emplace_back(at, end - at);
            at = end - 1;
        }
    }
    return found;
}

std::vector<std::filesystem::path> KeptCases(std::string_view target) {
    const std::filesystem::path folder = SourceDir() / "tests/fuzz/corpus" / target;
    std::vector<std::filesystem::path> cases;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        cases.push_back(entry.path());
    }
    std::ranges::sort(cases);
    return cases;
}

class KeptFuzzCases : public testing::TestWithParam<NamedTarget> {};

/// The seeds of each target and every input that once found a fault, run under the sanitizers.
TEST_P(KeptFuzzCases, PassWithoutAFault) {
    AllowLoggedError("");  // a clear error is what bad input should get
    const std::vector<std::filesystem::path> cases = KeptCases(GetParam().name);
    ASSERT_FALSE(cases.empty()) << GetParam().name;
    for (const std::filesystem::path& file : cases) {
        SCOPED_TRACE(file.filename().string());
        GetParam().run(base::ReadFile(file));
    }
}

/// Each number of every kept answer in turn, at each extreme that a hostile server may send in its place: a count
/// from the wire that nothing bounds runs to the billions, and one more than the largest overflows.
TEST(AnswerExtremes, NoNumberOfAKeptAnswerMakesAFault) {
    AllowLoggedError("");
    const std::string_view extremes[] = {"-2147483648", "2147483647", "-1", "1e300"};
    for (const std::filesystem::path& file : KeptCases("answer")) {
        const std::string kept = base::ReadFile(file);
        const std::optional<std::string> text = tidecrown::Security::Encryptor::Decrypt(kept.substr(1));
        if (!text) {
            continue;
        }
        for (const auto& [at, length] : Numbers(*text)) {
            for (const std::string_view extreme : extremes) {
                std::string changed = *text;
                changed.replace(at, length, extreme);
                SCOPED_TRACE(file.filename().string() + ": " + changed.substr(0, at + extreme.size()));
                Answer(kept.substr(0, 1) + changed);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, KeptFuzzCases, testing::ValuesIn(Targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test::fuzz
