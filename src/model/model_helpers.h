// Small helpers shared by the readers and writers of the data set files. For
// use inside src/model only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "model/number_forms.h"
#include "model/text_reader.h"

namespace terravel::model_helpers {

// The nearest whole number; 0 for a value that is not finite or beyond 1e9.
inline int roundToInt(double value) {
    if (!std::isfinite(value) || std::abs(value) > 1e9) return 0;
    return static_cast<int>(std::lround(value));
}

// A whole number held to -1e9..1e9, so that it fits an int.
inline int toIndex(long long value) {
    return static_cast<int>(std::clamp<long long>(value, -1000000000LL, 1000000000LL));
}

// `count` values of one line of a work file, read leniently: unreadable text
// and the end of the file give 0, and reading goes on with the next value.
// The rest of the line is skipped.
inline std::vector<double> readLenientLine(TextReader& reader, int count) {
    std::vector<double> values(static_cast<std::size_t>(std::max(count, 0)), 0.0);
    for (double& value : values) {
        const TextReader::Token token = reader.readNumberToken();
        if (token.found) value = parseNumber(token.text, '.').value_or(0.0);
    }
    reader.skipLine();
    return values;
}

}  // namespace terravel::model_helpers
