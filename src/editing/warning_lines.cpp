/*
 * Folds repeated warnings into one line with a count: the first pass fills two parallel lists,
 * shown lines and counts, and the second adds the suffixes.
 */
#include "editing/warning_lines.h"

#include <map>

namespace terravel::editing {

std::vector<std::string> collapseRepeatedLines(const std::vector<std::string>& lines) {
    std::vector<std::string> shown;
    std::vector<int> counts;
    std::map<std::string, size_t> position;  // of each distinct line among those shown
    for (const std::string& line : lines) {
        if (line.empty()) {
            if (!shown.empty() && shown.back().empty()) continue;
            shown.push_back(line);
            counts.push_back(1);
            continue;
        }
        // The index stays valid because shown only grows; "a", "b", "a" raises counts[0] to 2.
        const auto [at, isNew] = position.try_emplace(line, shown.size());
        if (!isNew) {
            ++counts[at->second];
            continue;
        }
        shown.push_back(line);
        counts.push_back(1);
    }
    // Suffixes come last, when the counts are final.
    for (size_t i = 0; i < shown.size(); ++i)
        if (counts[i] > 1) shown[i] += "   (" + std::to_string(counts[i]) + " times)";
    return shown;
}

}  // namespace terravel::editing
