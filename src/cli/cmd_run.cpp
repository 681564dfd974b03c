#include "cli/commands.h"

namespace terravel::cli {

// Not available yet in this build.
int commandRun(const Arguments&, std::ostream&, std::ostream& err) {
    err << "terravel-cli: the command \"run\" is not available in this build\n";
    return UsageOrFileError;
}

}  // namespace terravel::cli
