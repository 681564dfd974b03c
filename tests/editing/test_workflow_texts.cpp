// Hints over the two explanation lines, and the lines of the warnings window.
#include <gtest/gtest.h>

#include "editing/warning_lines.h"
#include "editing/workflow_state.h"
#include "editing/workflow_texts.h"

namespace terravel::editing {
namespace {

TEST(WorkflowTexts, HintsAreSplitAtABlankNeverInsideAWord) {
    struct Case {
        std::string hint, line1, line2;
        bool line1Shown;
    };
    const std::string seventy(70, 'x');
    const Case cases[] = {
        {"short", "", "short", false},
        {seventy, "", seventy, false},
        {texts::HintAccuracy, "Accuracy level (1-3, 3 is the most accurate) for calculating ground",
         "water flow, usually level 1 is amply sufficient", true},
        {texts::HintAdded, "The total nr. of polygons (internal plus external) can be increased",
         "on the basis of your polygonal map", true},
        // No blank to split at: after character 70.
        {seventy + "yy", seventy, "yy", true},
    };
    for (const Case& c : cases) {
        const ExplanationLines lines = splitHint(c.hint);
        EXPECT_EQ(lines.line1, c.line1) << c.hint;
        EXPECT_EQ(lines.line2, c.line2) << c.hint;
        EXPECT_EQ(lines.line1Shown, c.line1Shown) << c.hint;
        EXPECT_LE(lines.line1.size(), 70u);
    }
}

TEST(WorkflowTexts, RepeatedWarningsAreShownOnceWithTheirCount) {
    const std::string reduced = " The total drainage in year 1 in season 1 and node 3 is less than the drainage water re-used.";
    const std::string adjusted = "   The drainage re-use (DRR) is adjusted.";
    const std::string other = " As the water table drops in polygon: 4, the well discharge is reduced here.";
    // The repeats are not adjacent: the same pair returns after an empty line, so comparing
    // neighbouring lines would miss them.
    const std::vector<std::string> said{"Initial", "", reduced, adjusted, "", reduced, adjusted, "", reduced,
                                        adjusted, "", other, ""};
    // The count joins the first occurrence, and a line said once gets none. Empty lines are not
    // counted as repeats, but those after dropped pairs go too: 13 lines become 7.
    const std::vector<std::string> shown{"Initial", "", reduced + "   (3 times)", adjusted + "   (3 times)", "", other,
                                         ""};
    EXPECT_EQ(collapseRepeatedLines(said), shown);
    EXPECT_TRUE(collapseRepeatedLines({}).empty());
}

}  // namespace
}  // namespace terravel::editing
