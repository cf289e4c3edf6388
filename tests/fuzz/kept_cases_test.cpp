#include "base/files.h"
#include "fuzz/targets.h"
#include "support/test_support.h"

namespace test::fuzz {
namespace {

class KeptFuzzCases : public testing::TestWithParam<NamedTarget> {};

/// The seeds of each target and every input that once found a fault, run under the sanitizers.
TEST_P(KeptFuzzCases, PassWithoutAFault) {
    AllowLoggedError("");  // a clear error is what bad input should get
    const std::filesystem::path folder = SourceDir() / "tests/fuzz/corpus" / GetParam().name;
    std::vector<std::filesystem::path> cases;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        cases.push_back(entry.path());
    }
    std::ranges::sort(cases);
    ASSERT_FALSE(cases.empty()) << folder;
    for (const std::filesystem::path& file : cases) {
        SCOPED_TRACE(file.filename().string());
        GetParam().run(base::ReadFile(file));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, KeptFuzzCases, testing::ValuesIn(Targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test::fuzz
