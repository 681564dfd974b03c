// The scratch folder of the commands: the core's, by its short name here.
#pragma once

#include "model/scratch_folder.h"

namespace terravel::cli {
using terravel::ScratchFolder;
}  // namespace terravel::cli
