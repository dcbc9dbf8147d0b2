// Command ids of a list instance.
#include "listctrl/ListInstance.h"

int ApplyListIds(cCtrlListBase& list, const cListIds& ids)
{
    switch (ids.m_nForm) {
    case ListIdsByType:
        return list.SetCommandIds(ids.m_nAccelTable, ids.m_nMenu, ids.m_nMode, ids.m_nType);
    case ListIdsOwn: {
        const uint16_t* a = ids.m_Accel;
        const uint16_t* m = ids.m_Menu;
        list.SetAccel(ids.m_nAccelTable, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
        list.SetMenu(ids.m_nMenu, m[0], m[1], m[2], m[3], m[4], m[5], m[6]);
        return 1;
    }
    }
    return 0;
}
