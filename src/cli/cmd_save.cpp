#include "cli/commands.h"

namespace terravel::cli {

// Not available yet in this build.
int commandSave(const Arguments&, std::ostream&, std::ostream& err) {
    err << "terravel-cli: the command \"save\" is not available in this build\n";
    return UsageOrFileError;
}

}  // namespace terravel::cli
