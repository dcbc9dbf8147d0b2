// The game program's command line: nothing (the whole game) or one stage file path, which
// the editor may pass with or without quotes.
#pragma once
#include "base/Str.h"

// The stage path of a whole command line (program name first, as GetCommandLine gives it):
// the rest after the program name without the blanks around it and without one pair of
// enclosing quotes. An unquoted rest is taken whole, spaces and all. Empty: the whole game.
cStr StageArgument(const char* commandLine);
