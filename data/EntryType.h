// The kinds of entry a palette, a stage layer and a data window hold, as inheritance, palette
// references and the cell drawers number them.
#pragma once

enum eEntryType { kEntryBlock = 0, kEntryChara = 1, kEntryItem = 2 };
