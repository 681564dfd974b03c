#include "cli/commands.h"

namespace terravel::cli {

// Not available yet in this build.
int commandTable(const Arguments&, std::ostream&, std::ostream& err) {
    err << "terravel-cli: the command \"table\" is not available in this build\n";
    return UsageOrFileError;
}

}  // namespace terravel::cli
