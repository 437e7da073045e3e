/*
 * Checks a cache that holds values up to a byte budget and gives up the least recently used ones
 * first. Every cache here reports each value it lets go to a shared list of names, so the tests
 * can compare both which values were released and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ByteBudgetLru.hpp"

namespace yorunagi::platform {
namespace {

struct Released {
  std::vector<std::string> names;
};

// The callback keeps a reference to the list, so the list must be declared before the cache and
// outlive it.
ByteBudgetLru<std::string, std::string> Cache(std::size_t budget, Released& released) {
  return {budget, [&released](std::string& value) { released.names.push_back(value); }};
}

TEST(ByteBudgetLruTest, EvictsTheLeastRecentlyUsedOneAtATimeUntilTheNewValueFits) {
  Released released;
  auto cache = Cache(100, released);
  for (const char* name : {"a", "b", "c", "d", "e"}) cache.Put(name, name, 20);
  ASSERT_NE(cache.Find("a"), nullptr);  // "a" is now the most recent; "b" the oldest
  // Without "b" the total is still 110; without "c" as well it is 90, which fits.
  cache.Put("f", "f", 30);              // 100 + 30: two values must go, the two oldest
  EXPECT_EQ(released.names, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(cache.Bytes(), 90u);
  EXPECT_EQ(cache.Count(), 4u);
  EXPECT_EQ(cache.Evictions(), 2);
  EXPECT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(cache.Find("b"), nullptr);
}

TEST(ByteBudgetLruTest, AValueLargerThanTheBudgetIsNotKeptAndEvictsNothing) {
  Released released;
  auto cache = Cache(100, released);
  cache.Put("small", "small", 60);
  // One byte over the budget. The refused value still goes through the release callback.
  EXPECT_EQ(cache.Put("huge", "huge", 101), nullptr);
  EXPECT_EQ(released.names, (std::vector<std::string>{"huge"}));
  EXPECT_NE(cache.Find("small"), nullptr);
  EXPECT_EQ(cache.Bytes(), 60u);
}

TEST(ByteBudgetLruTest, ReplacingErasingShrinkingAndClearingReleaseEveryValueOnce) {
  Released released;
  {
    // The inner scope destroys the cache before the names are compared, so values released at its
    // end count too.
    auto cache = Cache(100, released);
    cache.Put("a", "a1", 30);
    cache.Put("a", "a2", 40);  // replaces a1
    cache.Put("b", "b", 40);
    cache.Put("c", "c", 20);
    // The values add up to 100 here; letting the 40 of a2 go leaves exactly 60.
    cache.SetBudget(60);  // a2 is the oldest
    cache.Erase("c");
    EXPECT_EQ(cache.Bytes(), 40u);
    cache.EraseIf([](const std::string&, const std::string& value) { return value == "nothing"; });
    EXPECT_EQ(cache.Count(), 1u);
  }  // the cache goes: "b" with it
  EXPECT_EQ(released.names, (std::vector<std::string>{"a1", "a2", "c", "b"}));
}

}  // namespace
}  // namespace yorunagi::platform
