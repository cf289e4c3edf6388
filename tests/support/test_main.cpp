#include "support/test_support.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(test::NewEnvironmentListener());
    return RUN_ALL_TESTS();
}
