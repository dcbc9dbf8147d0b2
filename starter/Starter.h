// The starter project: everything the editor needs to start in an empty folder (the folder
// tree, the "default" data and its "data" copy, the palettes, graphic sheets, toolbar
// bitmaps, a sound effect and a tune), all made by code.
#pragma once
#include "base/Str.h"

// Writes the starter project into folder, created when missing. Files that already exist
// are left as they are, so a project the user has worked on is never overwritten; files it
// lacks are filled in. gameProgram, when given, is the game program to put into the project
// (see WriteStarterGame). 1 on success; 0 with the path that could not be written in failed.
int MakeStarterProject(const char* folder, cStr* failed, const char* gameProgram = nullptr);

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
// Copies the game program source (absolute, or relative to the folder the caller started in)
// into the project as "Game.exe" when the project has none or an older one: the program is
// ours, not the user's, and a rebuilt one replaces it. A null or missing source copies
// nothing and is no failure.
int WriteStarterGame(const char* source, cStr* failed);
extern const char* const kStarterGameName;

// The bitmap files of the starter project, relative to the project folder.
int StarterBitmapCount();
const char* StarterBitmapPath(int index);
