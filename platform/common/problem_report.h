#pragma once
// Problems the person using the reader must hear of (a settings file set aside
// or not written, a font that is not installed): each goes to standard error,
// and to a message box when a front end with a screen has installed one.
//
//   PlatReportProblem("the settings file /x/registry.reg could not be written (No space left on device)");
//   PlatSetProblemShower(ShowInMessageBox);   // the front end, at start; nullptr to remove

#include <string>

// Writes "tamrivel: TEXT" on standard error, then hands the text to the shower.
void PlatReportProblem(const std::string& text);
void PlatSetProblemShower(void (*show)(const std::string& text));
