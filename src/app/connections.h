// The parts of the core that the main window calls: the run of the model,
// the network check, the polygon-count check and the input record.
#pragma once

#include "app/main_form.h"

namespace terravel::app {

TMainForm::Connections coreConnections();

}  // namespace terravel::app
