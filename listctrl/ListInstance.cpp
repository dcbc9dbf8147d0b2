// Command ids of a list instance.
#include "listctrl/ListInstance.h"

// Sets a list's accelerator and popup ids by the chosen form; ListIdsNone matches no case, returns
// 0 and leaves the list untouched.
int ApplyListIds(cCtrlListBase& list, const cListIds& ids)
{
    switch (ids.m_nForm) {
    case ListIdsByType:
        return list.SetCommandIds(ids.m_nAccelTable, ids.m_nMenu, ids.m_nMode, ids.m_nType);
    case ListIdsWithoutInsert: {
        uint16_t a[kListCmdCount], m[kListCmdCount];
        if (!GetListIdSet(ids.m_nMode, ids.m_nType, a, m)) return 0;
        list.SetAccel(ids.m_nAccelTable, a[ListCut], a[ListCopy], a[ListPaste], 0, 0, 0,
                      a[ListDelete]);
        list.SetMenu(ids.m_nMenu, m[ListCut], m[ListCopy], m[ListPaste], 0, 0, 0, m[ListDelete]);
        return 1;
    }
    }
    return 0;
}
