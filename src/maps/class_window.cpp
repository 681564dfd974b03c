/*
 * Holds the state behind the class window and turns it into the classes a map is drawn with. show
 * computes the automatic limits once, as exact numbers and as display texts; the user's limits and
 * colour codes are kept as typed and are not judged until ready. In automatic mode ready hands out
 * the exact limits, in preferred mode it passes the rows in use to preferredClasses, which also
 * serves callers without a window.
 */
#include "maps/class_window.h"

#include <algorithm>

#include "maps/maps_messages.h"
#include "model/number_forms.h"

namespace terravel::maps {

namespace {

// Valid means a row the arrays have, 0 to 8, not a row in use: with 4 limits, row 7 can still be
// read and set.
bool validRow(int row) { return row >= 0 && row < mostLimits; }

}  // namespace

// The range is cut into seven equal parts and the six inner borders are returned: 0 to 70 gives
// 10, 20, 30, 40, 50 and 60. When min equals max, all six are that same value.
std::vector<double> automaticLimits(double min, double max) {
    std::vector<double> limits;
    for (int k = 1; k <= automaticLimitCount; ++k) limits.push_back(min + (max - min) * k / 7.0);
    return limits;
}

void ClassLimitWindow::show(double min, double max) {
    automatic_ = automaticLimits(min, max);
    automaticTexts_ = limitTexts(automatic_, 2);
}

void ClassLimitWindow::resetLimitCount() { count_ = automaticLimitCount; }

// The cells are emptied on every call with Preferred, even when that mode is already on. Going to
// Automatic leaves the typed texts, but coming back clears them.
void ClassLimitWindow::setMode(LimitMode mode) {
    mode_ = mode;
    count_ = automaticLimitCount;
    if (mode == LimitMode::Preferred) {
        preference_.fill(std::string());
        colourCode_.fill(std::string());
    }
}

void ClassLimitWindow::setLimitCount(int count) {
    // A count out of range is moved to the nearest allowed one, so 12 becomes 9 and 1 becomes 3.
    // In automatic mode the call does nothing.
    if (mode_ == LimitMode::Preferred) count_ = std::clamp(count, fewestLimits, mostLimits);
}

std::string ClassLimitWindow::automaticCell(int row) const {
    if (mode_ == LimitMode::Preferred) return std::string(messages::notApplicableLimit);
    // Before the first show there are no texts, so every row reads as empty.
    if (row < 0 || static_cast<std::size_t>(row) >= automaticTexts_.size()) return {};
    return automaticTexts_[static_cast<std::size_t>(row)];
}

const std::string& ClassLimitWindow::preferenceCell(int row) const {
    // The result is a reference, so a row out of range needs an empty string that outlives the
    // call.
    static const std::string none;
    return validRow(row) ? preference_[static_cast<std::size_t>(row)] : none;
}

const std::string& ClassLimitWindow::colourCodeCell(int row) const {
    static const std::string none;
    return validRow(row) ? colourCode_[static_cast<std::size_t>(row)] : none;
}

void ClassLimitWindow::setPreferenceCell(int row, std::string text) {
    if (validRow(row)) preference_[static_cast<std::size_t>(row)] = std::move(text);
}

void ClassLimitWindow::setColourCodeCell(int row, std::string text) {
    if (validRow(row)) colourCode_[static_cast<std::size_t>(row)] = std::move(text);
}

ClassWindowOutcome ClassLimitWindow::ready() const {
    if (mode_ == LimitMode::Automatic) {
        ClassWindowOutcome outcome;
        outcome.classes = ClassLimits{automatic_, false, {}};
        return outcome;
    }
    // Only the first count_ rows are judged; texts left in rows beyond them neither count nor
    // cause a refusal.
    const auto n = static_cast<std::ptrdiff_t>(count_);
    return preferredClasses({preference_.begin(), preference_.begin() + n}, {colourCode_.begin(), colourCode_.begin() + n});
}

// Checks row by row, the limit before its colour code, and stops at the first fault. How many
// limits there are is not checked here; for the window, setLimitCount keeps the number within 3 to
// 9.
ClassWindowOutcome preferredClasses(const std::vector<std::string>& limits, const std::vector<std::string>& codes,
                                    char decimalSeparator) {
    ClassWindowOutcome outcome;
    ClassLimits classes;
    classes.userClasses = true;
    for (std::size_t k = 0; k < limits.size(); ++k) {
        // Messages count rows from 1, the vectors from 0.
        const int row = static_cast<int>(k) + 1;
        const std::string limitText(trimBlanks(limits[k]));
        const auto limit = parseNumber(limitText, decimalSeparator);
        if (!limit) {
            outcome.message = messages::limitNotANumber(limitText, row);
            return outcome;
        }
        // Equal limits are refused too: after 2, another 2 is not greater. The negated form also
        // refuses a comparison with NaN.
        if (k > 0 && !(*limit > classes.limits.back())) {
            outcome.message = messages::limitsNotIncreasing(row, limitText, std::string(trimBlanks(limits[k - 1])));
            return outcome;
        }
        classes.limits.push_back(*limit);
        // With fewer codes than limits, a missing code is treated as an empty text.
        const std::string codeText(k < codes.size() ? trimBlanks(codes[k]) : std::string_view());
        const auto code = parseInteger(codeText);
        if (!code) {
            outcome.message = messages::colourCodeNotANumber(codeText, row);
            return outcome;
        }
        // The range is checked before the cast below, so the value is certain to fit an int.
        if (*code < 1 || *code > colourCodeCount) {
            outcome.message = messages::colourCodeOutOfRange(codeText, row);
            return outcome;
        }
        classes.colourCodes.push_back(static_cast<int>(*code));
    }
    // Set only after every row has passed, so a refused outcome never carries half a list of
    // classes.
    outcome.classes = std::move(classes);
    return outcome;
}

}  // namespace terravel::maps
