#include "cli/commands.h"

namespace terravel::cli {

// Not available yet in this build.
int commandMap(const Arguments&, std::ostream&, std::ostream& err) {
    err << "terravel-cli: the command \"map\" is not available in this build\n";
    return UsageOrFileError;
}

}  // namespace terravel::cli
