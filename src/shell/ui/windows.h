#pragma once

#include "forms/desk.h"

namespace merkana::shell {

/// Registers every window of the program.
void addAllWindows(StartForm& forms);

/// Checks the data, logs a user in, registers the station and opens the main window. False when the program is to end.
bool startProgram(Desk& desk);

/// Opens the panel of administration, but only for a privileged user.
void sup_in(Window& opener);

/// The first page of the help, in the program folder's Dokumentace.
inline constexpr char helpStartPage[] = "index.md";
inline constexpr char missingHelpText[] =
    " Soubor dokumentace index.md nebyl nalezen.        \n Dokumentace nemůže být spuštěna. ";

// The shell's own windows.
void addLogin(StartForm& forms);
void addMainWindow(StartForm& forms);
void addSidePanels(StartForm& forms);
void addSettings(StartForm& forms);
void addBackup(StartForm& forms);
void addDatePicker(StartForm& forms);
void addHelp(StartForm& forms);
void addHistory(StartForm& forms);
void addLetterEditor(StartForm& forms);

} // namespace merkana::shell
