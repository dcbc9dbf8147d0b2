// The pages of the database window, one line each, in tab order.
#include "editors/project/DatabasePageTable.h"

#include "editors/project/DlgAnimePages.h"
#include "editors/project/DlgEffect.h"
#include "editors/project/DlgFilePages.h"
#include "editors/project/DlgKindEffects.h"
#include "editors/project/DlgSwordType.h"
#include "resources/DatabaseIds.h"

// Pairs the template id of each database page with a maker function instantiated for that page's
// class, so code that walks the table can create a page without knowing its type.
const cDatabasePage DatabasePageTable[] = {
    DatabasePageOf<cDlgAnimeSet>(IDD_DB_ANIME_SET),
    DatabasePageOf<cDlgAnime>(IDD_DB_ANIME),
    DatabasePageOf<cDlgBmpCharaExc>(IDD_DB_BMP_CHARA_EXC),
    DatabasePageOf<cDlgSwordType>(IDD_DB_SWORD_TYPE),
    DatabasePageOf<cDlgEffect>(IDD_DB_EFFECT),
    DatabasePageOf<cDlgCharaEffect>(IDD_DB_CHARA_EFFECT),
    DatabasePageOf<cDlgScrEffect>(IDD_DB_SCR_EFFECT),
    DatabasePageOf<cDlgPicture>(IDD_DB_PICTURE),
    DatabasePageOf<cDlgSound>(IDD_DB_SOUND),
    DatabasePageOf<cDlgBgm>(IDD_DB_BGM),
};

// Taken from the array itself, so an added line is counted at once; it stands here because the
// header declares the array without a size.
const int DatabasePageCount = (int)(sizeof(DatabasePageTable) / sizeof(DatabasePageTable[0]));
