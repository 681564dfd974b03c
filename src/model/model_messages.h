// The messages of the input data files, quoted exactly as the user sees them.
#pragma once

namespace terravel::messages {

// Being inline, each of these constants is one object shared by all the sources that include the
// header, so none needs a definition in a .cpp file.
inline constexpr const char* ReadingError = "A reading error occurred";
// Begins with the whole text of ReadingError, so a search for that shorter text finds this one
// too.
inline constexpr const char* ReadingErrorNoData = "A reading error occurred. Data cannot be shown";
inline constexpr const char* FileNotOpened = "A file could not be opened. Data cannot be shown";
inline constexpr const char* InputError = "There is an input error. Please check.";
inline constexpr const char* TemporaryNotOpened = "A temporary file could not be opened, Terravel cannot proceed";
inline constexpr const char* TemporaryNotCreated = "A temporary file could not be created, Terravel cannot proceed";
// The two blanks after the first full stop are part of the quoted text.
inline constexpr const char* PumpingChanged = "The pumping from wells was changed.  Please check the re-use data.";
inline constexpr const char* MissingTemporaryFiles = "Input file could not be saved due to missing temporary files";

}  // namespace terravel::messages
