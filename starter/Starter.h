// The starter project: everything the editor needs to start in an empty folder (the folder
// tree, the "default" data and its "data" copy, the palettes, graphic sheets, toolbar
// bitmaps, a sound effect and a tune), all made by code.
#pragma once
#include "base/Str.h"

// Writes the starter project into folder, created when missing. Files that already exist
// are left as they are, so a project the user has worked on is never overwritten; files it
// lacks are filled in. 1 on
// success; 0 with the path that could not be written in failed.
int MakeStarterProject(const char* folder, cStr* failed);

// The parts, each into the current folder, skipping files that exist.
int WriteStarterFolders(cStr* failed);
int WriteStarterBitmaps(cStr* failed);
int WriteStarterSounds(cStr* failed);
int WriteStarterDefaultData(cStr* failed);
// Copies "default" to "data" when "data" is missing; an existing "data" only gets the files
// it lacks.
int WriteStarterData(cStr* failed);
// The first stage into "data\stg4" and, when the project has no editor configuration, one
// that names it as the stage open last.
int WriteStarterStage(cStr* failed);
extern const char* const kStarterStagePath;

// The bitmap files of the starter project, relative to the project folder.
int StarterBitmapCount();
const char* StarterBitmapPath(int index);
