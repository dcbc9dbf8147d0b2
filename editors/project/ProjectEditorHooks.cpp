// The hooks of the project editors: the windows the stage editor opens from its menu.
#include "editors/project/ProjectEditorHooks.h"

#include "editors/project/DatabaseWindowHooks.h"

void InstallProjectEditorHooks()
{
    InstallDatabaseWindowHooks();
}

void FillProjectEditorDialogs(cListElementDialogs& table)
{
    FillDatabaseDialogs(table);
}
