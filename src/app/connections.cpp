#include "app/connections.h"

namespace terravel::app {

TMainForm::Connections coreConnections() {
    TMainForm::Connections connections;
    return connections;
}

}  // namespace terravel::app
