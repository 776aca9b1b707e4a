#pragma once
// Problems the reader reports (PlatReportProblem), shown in a message box that
// never holds the run up: the box is a window in front of the main window, the
// reader's loop, its scripted steps, signals and the instance socket go on
// while it is up. A problem met before the main window is on the screen (while
// the settings load) waits until it is; one met while a box is up is added to
// that box, so boxes never stack up.
//
//   PlatSetProblemShower(QueueProblem);                  // at start
//   ShowQueuedProblems(TopWidget(MainWindowRecord()));   // each time the loop waits
//   CloseProblemBoxes();                                 // at the end of the run

#include <string>

class QWidget;

void QueueProblem(const std::string& text);
// Shows what is queued over `mainWindow` once it is visible; nothing before.
void ShowQueuedProblems(QWidget* mainWindow);
// Closes the box and forgets what was not shown: the run is ending (problems
// were written to standard error as they came).
void CloseProblemBoxes();
