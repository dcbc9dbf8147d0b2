// What the executable installs at start-up so that the stage editor and the list control open
// the windows of the project editors without depending on them.
#pragma once
#include "data/WorldEvent.h"
#include "listctrl/CtrlList.h"

struct cListElementDialogs;
struct cProjectWindowSlots;
class cDlgWorldMap;
class cSheetDatabase;

// The stage editor's project windows (editors/stage/ProjectWindowHooks.h): the database
// window, the world map editor, the system settings, the project options and the bitmap
// conversion tool.
void InstallProjectEditorHooks();
// The element dialogs of the project editors' lists into the lists' table: the anime
// pattern, sword position and effect frame dialogs of the database pages and the event
// dialog of the world map's event templates.
void FillProjectEditorDialogs(cListElementDialogs& table);

// The event template list's element dialog: the event dialog over the list's current event.
cDlg* MakeWorldEventElementDialog(const cElementDlgArgs<cEdWorldEvent>& args);

// The windows a stage editor's slots hold, by their own classes; null for an empty slot.
cSheetDatabase* DatabaseSheet(const cProjectWindowSlots& slots);
cDlgWorldMap* WorldMapEditor(const cProjectWindowSlots& slots);
