/*
 * Looks up function names both through a stack trace and by address, and expects them for
 * functions of this program but none for library code, data or null.
 */
#include <unistd.h>

#include "base/log.h"
#include "base/program_symbols.h"
#include "support/test_support.h"

namespace base {
namespace {

using testing::HasSubstr;

[[gnu::noinline]] std::string TraceFromOurOwnCode() {
    std::string trace = StackTrace();
    trace.insert(0, "\n");  // work after the call, so that it is no jump
    return trace;
}

int aValue = 0;

TEST(StackTrace, NamesTheProgramsOwnFunctionsThoughItExportsNone) {
    // The newline before the name makes it stand at the start of a line of the trace, even the
    // first.
    EXPECT_THAT(TraceFromOurOwnCode(), HasSubstr("\nbase::(anonymous namespace)::TraceFromOurOwnCode"));
}

TEST(StackTrace, FindsInTheProgramsFileOnlyItsOwnCode) {
    const auto* own = reinterpret_cast<const char*>(&TraceFromOurOwnCode);
    EXPECT_THAT(ProgramSymbols::NameAt(own).value_or(""), HasSubstr("TraceFromOurOwnCode"));
    // One byte past the entry is still inside the function.
    EXPECT_THAT(ProgramSymbols::NameAt(own + 1).value_or(""), HasSubstr("TraceFromOurOwnCode"));
    EXPECT_EQ(ProgramSymbols::NameAt(reinterpret_cast<const void*>(&getpid)), std::nullopt);  // the C library's
    EXPECT_EQ(ProgramSymbols::NameAt(&aValue), std::nullopt);
    EXPECT_EQ(ProgramSymbols::NameAt(nullptr), std::nullopt);
}

}  // namespace
}  // namespace base
