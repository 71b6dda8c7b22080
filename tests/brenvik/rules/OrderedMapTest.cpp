/*
 * Pins the order rules of a map that enumerates by first insertion, and the hash and arithmetic of
 * the coordinates used as its keys. The cases build a small map with Set, change it, then read it
 * back. Values flattens the map in iteration order, so one vector comparison covers order, values
 * and count together.
 */
#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Brenvik::GridCoord;
using Brenvik::OrderedMap;

std::vector<int> Values(const OrderedMap<GridCoord, int>& map) {
    std::vector<int> values;
    for (const auto& [key, value] : map) {
        values.push_back(value);
    }
    return values;
}

TEST(OrderedMap, EnumeratesInFirstInsertionOrderAndReplacesInPlace) {
    OrderedMap<GridCoord, int> map;
    map.Set({3, 0}, 1);
    map.Set({-1, 2}, 2);
    map.Set({0, 0}, 3);
    map.Set({-1, 2}, 20);
    EXPECT_EQ(Values(map), (std::vector<int>{1, 20, 3}));
    EXPECT_FALSE(map.TryAdd({3, 0}, 9));
    ASSERT_NE(map.Find({0, 0}), nullptr);
    EXPECT_EQ(*map.Find({0, 0}), 3);
    EXPECT_EQ(map.Find({0, 1}), nullptr);
}

TEST(OrderedMap, EraseKeepsTheOthersInOrderAndFindable) {
    OrderedMap<GridCoord, int> map;
    for (int i = 0; i < 5; ++i) {
        map.Set({i, -i}, i);
    }
    EXPECT_TRUE(map.Erase({1, -1}));
    EXPECT_FALSE(map.Erase({1, -1}));
    EXPECT_EQ(Values(map), (std::vector<int>{0, 2, 3, 4}));
    // Erasing the second entry moves this last one from place 4 to place 3 in the order, and the
    // lookup must still reach it.
    ASSERT_NE(map.Find({4, -4}), nullptr);
    EXPECT_EQ(*map.Find({4, -4}), 4);
    map.Set({1, -1}, 7);
    EXPECT_EQ(Values(map), (std::vector<int>{0, 2, 3, 4, 7}));
}

TEST(GridCoord, HashSeparatesNearbyAndNegativeCoordinates) {
    std::hash<GridCoord> hash;
    // A hash that just added or xored x and y would give both sides the same result.
    EXPECT_NE(hash({1, 0}), hash({0, 1}));
    EXPECT_NE(hash({-1, 0}), hash({0, -1}));
    EXPECT_EQ((GridCoord{1, 2} + GridCoord{-3, 4}), (GridCoord{-2, 6}));
    EXPECT_EQ((GridCoord{1, 2} - GridCoord{-3, 4}), (GridCoord{4, -2}));
}

} // namespace
