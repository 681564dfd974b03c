// The fixed texts of the auxiliary windows: the lists of input and output
// symbols, the rotation key, the network help and the mapping help.
#pragma once

#include <QString>

namespace terravel::app {

QString inputSymbolsText();
QString outputSymbolsText();
QString rotationKeyText();
QString networkHelpText();
QString mappingHelpText();
QString exitText();
QString introText();
QString figureText();

}  // namespace terravel::app
