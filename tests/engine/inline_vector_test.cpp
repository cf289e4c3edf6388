#include "engine/scene/inline_vector.h"

#include <memory>
#include <vector>

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;
using Values = InlineVector<std::shared_ptr<int>, 2>;

std::vector<int> Read(const Values& values) {
    std::vector<int> read;
    for (const auto& value : values) {
        read.push_back(value ? *value : -1);
    }
    return read;
}

Values Filled(int count) {
    Values values;
    for (int index = 0; index < count; ++index) {
        values.push_back(std::make_shared<int>(index));
    }
    return values;
}

// Two fit in the vector itself, three move to the heap: both kinds move whole and leave the source empty.
TEST(InlineVector, MovesKeepEveryElementWhetherInlineOrOnTheHeap) {
    for (const int count : {0, 1, 2, 3, 5}) {
        Values source = Filled(count);
        const std::shared_ptr<int> first = count > 0 ? source[0] : nullptr;
        Values moved(std::move(source));
        EXPECT_EQ(moved.size(), static_cast<size_t>(count));
        EXPECT_TRUE(source.empty());
        if (first) {
            EXPECT_EQ(first.use_count(), 2) << count;  // moved, not copied
        }
        Values assigned = Filled(3);
        assigned = std::move(moved);
        EXPECT_EQ(Read(assigned), Read(Filled(count)));
        source.push_back(std::make_shared<int>(9));  // a moved-from vector is usable
        EXPECT_THAT(Read(source), ElementsAre(9));
    }
}

TEST(InlineVector, GrowingKeepsAnElementPushedFromItself) {
    Values values = Filled(2);
    values.push_back(values[0]);  // the argument lies in the inline room that growing leaves
    values.push_back(values[2]);
    EXPECT_THAT(Read(values), ElementsAre(0, 1, 0, 0));
    EXPECT_EQ(values[0].use_count(), 3);
}

TEST(InlineVector, ErasingReleasesWhatItTakesOut) {
    Values values = Filled(4);
    const std::weak_ptr<int> second = values[1];
    values.erase(values.begin() + 1);
    EXPECT_TRUE(second.expired());
    EXPECT_THAT(Read(values), ElementsAre(0, 2, 3));
    values.erase(values.begin(), values.end());
    EXPECT_TRUE(values.empty());
    EXPECT_THROW(static_cast<void>(values.at(0)), std::out_of_range);
}

// A copied row's longer lists lie beside its objects, and one that grows after the copy moves out whole.
TEST(InlineVector, ElementsBeyondTheRoomLieInTheObjectMemory) {
    Values outside = Filled(3);
    EXPECT_FALSE(base::ObjectMemory::InBlock(outside.data()));
    Values copied;
    {
        const base::ObjectBlockScope scope;
        copied.reserve(3);
        EXPECT_TRUE(base::ObjectMemory::InBlock(copied.data()));
    }
    for (int index = 0; index < 5; ++index) {
        copied.push_back(std::make_shared<int>(index));
    }
    EXPECT_FALSE(base::ObjectMemory::InBlock(copied.data()));
    EXPECT_THAT(Read(copied), ElementsAre(0, 1, 2, 3, 4));
}

}  // namespace
}  // namespace engine
