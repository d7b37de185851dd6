/*
 * Holds isRealDate to month lengths, leap years, century years and the exact shape.
 */
#include "base/date_text.h"

#include <gtest/gtest.h>

namespace brivon::text {
namespace {

TEST(IsRealDate, OnlyDaysTheCalendarHas) {
  for (const char* real : {"2026-05-27", "2028-02-29", "2000-02-29", "2027-12-31", "0001-01-01"}) {
    EXPECT_TRUE(isRealDate(real)) << real;
  }
  // Full-width digits take three bytes each, so that text already fails on its size.
  for (const char* unreal :
       {"2027-02-29", "2100-02-29", "2027-04-31", "2027-13-01", "2027-00-10", "2027-01-00",
        "2027-1-01", "2027/01/01", "2027-01-01 ", "２０２７-01-01", ""}) {
    EXPECT_FALSE(isRealDate(unreal)) << unreal;
  }
}

}  // namespace
}  // namespace brivon::text
