#include "app/connections.h"

#include <memory>

#include "app/guided_form.h"

namespace terravel::app {

TMainForm::Connections coreConnections() {
    TMainForm::Connections connections;
    // The guided window is made when first asked for and lives as long as the
    // main window keeps its connections; its boxes and grids keep what they
    // held from one showing to the next.
    auto guided = std::make_shared<std::unique_ptr<TGuidedForm>>();
    connections.guidedConstruction = [guided](TMainForm& main) {
        if (!*guided) *guided = std::make_unique<TGuidedForm>(main);
        (*guided)->showForm();
    };
    return connections;
}

}  // namespace terravel::app
