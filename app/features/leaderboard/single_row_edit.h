#pragma once

#include <algorithm>
#include <vector>

// How a list of row keys became another by at most one structural step, so that a view can be
// told of that step instead of starting again. InPlace: the rows stay where they are; at most one
// of them has a new key, which is that row's new content rather than another row.
struct SingleRowEdit {
    enum Kind { InPlace, Insert, Remove, Move, Reset };
    Kind kind = InPlace;
    int from = -1; // the row removed or moved
    int to = -1;   // where a row was inserted or moved to, counted in `after`
};

template <typename Key>
SingleRowEdit singleRowEdit(const std::vector<Key>& before, const std::vector<Key>& after)
{
    const int n = int(before.size());
    const int m = int(after.size());
    const int shorter = std::min(n, m);
    int prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    if (n == m && prefix == n)
        return { SingleRowEdit::InPlace };
    int suffix = 0;
    while (suffix < shorter - prefix && before[n - 1 - suffix] == after[m - 1 - suffix])
        ++suffix;
    if (m == n + 1 && prefix + suffix == n)
        return { SingleRowEdit::Insert, -1, prefix };
    if (n == m + 1 && prefix + suffix == m)
        return { SingleRowEdit::Remove, prefix, -1 };
    if (n == m) {
        // Rows prefix..last differ: one row changed, or one of the two ends moved to the other.
        const int last = n - 1 - suffix;
        if (last == prefix)
            return { SingleRowEdit::InPlace };
        const auto same = [&](int afterFrom, int beforeFrom, int count) {
            return std::equal(after.begin() + afterFrom, after.begin() + afterFrom + count, before.begin() + beforeFrom);
        };
        if (after[prefix] == before[last] && same(prefix + 1, prefix, last - prefix))
            return { SingleRowEdit::Move, last, prefix };
        if (after[last] == before[prefix] && same(prefix, prefix + 1, last - prefix))
            return { SingleRowEdit::Move, prefix, last };
    }
    return { SingleRowEdit::Reset };
}
