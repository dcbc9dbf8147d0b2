// Creation of the project's "data" folder from its shipped "default" twin.
#pragma once
#include <windows.h>

extern const char* const kDefaultDataQuestion;
extern const char* const kDefaultDataCaption;

// 1 when "data" is a folder or has been created from "default" after the user agreed; 0 when
// "default" is missing, the user declined, or the copy failed. A failed copy removes what it
// made and nothing else, so no partial "data" remains and an existing file is never touched.
int CreateDefaultData(HWND owner);

// Copies the folder source to dest, which must not exist yet, with everything in it. On
// failure every file and folder the copy created is removed again; 1 on success.
int CopyFolderTree(const char* source, const char* dest);
