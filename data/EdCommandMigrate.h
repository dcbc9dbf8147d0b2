// The migration of commands read from files older than the current data version.
#pragma once

class cEdCommand;

// Runs every step whose version lies above the file's and whose set and kind match the
// command as the earlier steps left it, in order.
void MigrateCommand(cEdCommand& command, int fileVersion);
