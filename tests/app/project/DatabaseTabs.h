// The tabs of the database window, in the order the user sees them.
#pragma once

enum eDatabaseTab {
    TabAnimeSet = 0,
    TabAnime,
    TabBmpCharaExc,
    TabSwordType,
    TabEffect,
    TabCharaEffect,
    TabScrEffect,
    TabPicture,
    TabSound,
    TabBgm,
    kDatabaseTabs
};
