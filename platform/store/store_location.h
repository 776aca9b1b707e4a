#pragma once
// Where the registry file lives: the folder set by PlatStoreSetLocation, else
// $XDG_CONFIG_HOME/Brindlewood, else ~/.config/Brindlewood.
//
//   std::string file = StoreFolder() + "/registry.reg";

#include <string>

// The folder in use; empty when no home folder can be found (writes then fail).
const std::string& StoreFolder();
