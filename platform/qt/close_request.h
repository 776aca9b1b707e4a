#pragma once
// The ends of a run a person asks for while a box or dialog is in front: the
// window manager's close of the main window (its title bar's close button, the
// desktop's window list), taken on X before Qt sees it, since Qt drops a close
// of a window that a modal box or dialog blocks; and Ctrl+Q typed in the box or
// dialog. The reader ends and saves whatever is open.
//
//   InstallCloseRequests(MainWidget, CloseReader);   // once, at start
//   RemoveCloseRequests();                           // at the end

class QWidget;

void InstallCloseRequests(QWidget* (*mainWindow)(), void (*close)());
void RemoveCloseRequests();
