#pragma once
// Bodies held against each other field by field, in a GoogleTest test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bodyCompare.h"
#include "tavEntityClass.h"

namespace gameTest {

// Every field of two bodies, bit for bit.
inline void expectSameBody(const tavEntityClass& a, const tavEntityClass& b) {
  std::vector<std::string> d = bodyCompare::differences(a, b);
  EXPECT_TRUE(d.empty()) << "fields differ: " << bodyCompare::describe(d);
}

inline void expectSameBodies(const std::vector<tavEntityClass>& a,
                             const std::vector<tavEntityClass>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("body " + std::to_string(i));
    expectSameBody(a[i], b[i]);
  }
}

}  // namespace gameTest
