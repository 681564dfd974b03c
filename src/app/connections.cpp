#include "app/connections.h"

namespace terravel::app {

TMainForm::Connections coreConnections() {
    // No guided construction window yet: "Network guidance required" stays disabled.
    TMainForm::Connections connections;
    return connections;
}

}  // namespace terravel::app
