#pragma once
// Where the registry file lives: the folder set by PlatStoreSetLocation, else
// $XDG_CONFIG_HOME/Brindlewood, else ~/.config/Brindlewood. Beside it, where
// what can be made again at any time lives (the font advances).
//
//   std::string file = StoreFolder() + "/registry.reg";
//   std::string cache = CacheFolder() + "/font-advances";

#include <string>

// The folder in use; empty when no home folder can be found (writes then fail).
const std::string& StoreFolder();

// The folder set by PlatStoreSetLocation (a run with its own folder keeps
// everything in it), else $XDG_CACHE_HOME/Brindlewood, else ~/.cache/Brindlewood;
// empty when no home folder can be found.
std::string CacheFolder();
