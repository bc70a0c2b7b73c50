#pragma once

#include <string>

// The books that the budgets are measured on.
namespace moon::bench {

inline constexpr int kSmallBookPages = 100;
inline constexpr int kLargeBookPages = 20'000;

/// A book file of pages with 400 characters and four answers each. Every page can be reached, the
/// first answer always leads to the next page, and the same count gives the same text.
std::string bookText(int pages);

}  // namespace moon::bench
