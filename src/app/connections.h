// The parts of the program that the main window reaches through a connection
// rather than directly: the guided network construction window, which opens
// from the network choice of the polygonal input tab.
#pragma once

#include "app/main_form.h"

namespace terravel::app {

TMainForm::Connections coreConnections();

}  // namespace terravel::app
