#pragma once

#include <string_view>
#include <vector>

namespace moon {

/// The numbers that a text such as "1, 3, 10-20" lists. A range may be written either way round,
/// and costs the same however wide it is. Whatever is neither a number nor a range is ignored.
class NumberList {
public:
    explicit NumberList(std::string_view text);

    bool contains(int number) const;

private:
    struct Range {
        int first;
        int last;
    };

    /// Ascending, and none overlaps another.
    std::vector<Range> ranges_;
};

}  // namespace moon
