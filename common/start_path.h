// Settings from FLOX.CFG may name directories relative to the directory FLOX
// was started from. The queue operations change the current directory, so such
// a setting is always taken relative to StartDirectory, never to whatever
// directory happens to be current.
#pragma once

#include <string>

// A setting's path made absolute against StartDirectory when it is relative;
// an absolute path (leading "/" or "\", also after a drive letter) and an
// empty text stay as they are.
std::string PathFromStart(const std::string& setting);
