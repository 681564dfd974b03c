// The lines of the warnings window. A run may say the same thing for every
// time step of a month; the window shows such a line once, with the number of
// times it was said. (Nothing is lost: the count stands beside the line.)
#pragma once

#include <string>
#include <vector>

namespace terravel::editing {

// Each distinct line once, in the order it first came, followed by
// "   (N times)" when it came N > 1 times; empty lines separate the rest and
// never stand twice in a row.
std::vector<std::string> collapseRepeatedLines(const std::vector<std::string>& lines);

}  // namespace terravel::editing
