#include "cli/commands.h"

namespace terravel::cli {

// Not available yet in this build.
int commandCheck(const Arguments&, std::ostream&, std::ostream& err) {
    err << "terravel-cli: the command \"check\" is not available in this build\n";
    return UsageOrFileError;
}

}  // namespace terravel::cli
