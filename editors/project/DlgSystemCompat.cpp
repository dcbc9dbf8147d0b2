// System settings pages 7 and 8: the switches that make the game keep the behaviour of its
// older versions.
#include "editors/project/DlgSystemPages.h"

#include "data/EdSystem.h"
#include "resources/SystemSettingsIds.h"

// Builds two pages of check boxes, each box bound to one switch of the global SystemData. The
// constructors only append bindings; the base page makes the controls, fills them and handles the
// messages, and no box depends on another, so there is no update step. Both pages pass 1 for
// applies and so answer PSN_APPLY.
cDlgSystem7::cDlgSystem7(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlgSystemPage(templateId, parent, kind, registry, 1)
{
    cEdSystem& s = SystemData;
    // The flags must be 32 bits wide to suit cgCheck<int>; byte flags belong in m_cgFlags. The
    // bindings keep the addresses, while the table itself is needed only during construction.
    const struct {
        int id;
        int32_t* flag;
    } flags[] = {
        {IDC_SYS7_COMPAT0, &s.m_bCompatAutoScroll},     {IDC_SYS7_COMPAT1, &s.m_bCompatGiantFlyer},
        {IDC_SYS7_COMPAT2, &s.m_bCompatFlowCheck},      {IDC_SYS7_COMPAT3, &s.m_bCompatThunderShot},
        {IDC_SYS7_COMPAT4, &s.m_bCompatBlockSummon},    {IDC_SYS7_COMPAT5, &s.m_bCompatKeyCond},
        {IDC_SYS7_COMPAT6, &s.m_bCompatBlockRide},      {IDC_SYS7_COMPAT7, &s.m_bCompatNegativeSpeed},
        {IDC_SYS7_COMPAT8, &s.m_bCompatPreStartFlow},   {IDC_SYS7_COMPAT9, &s.m_bCompatWarpDirection},
        {IDC_SYS7_COMPAT10, &s.m_bCompatRushAngle},     {IDC_SYS7_COMPAT11, &s.m_bCompatDistanceCond},
        {IDC_SYS7_COMPAT12, &s.m_bCompatFlowRepeat},    {IDC_SYS7_COMPAT13, &s.m_bCompatCpuJump},
        {IDC_SYS7_COMPAT14, &s.m_bCompatCodeExpr},      {IDC_SYS7_COMPAT15, &s.m_bCompatDamageTiming},
        {IDC_SYS7_COMPAT16, &s.m_bCompatNoEffectShot},
    };
    for (const auto& f : flags) AppendBinding(m_cgChecks, CheckDesc(f.id, f.flag));
}

cDlgSystem8::cDlgSystem8(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlgSystemPage(templateId, parent, kind, registry, 1)
{
    AppendBinding(m_cgChecks, CheckDesc(IDC_SYS8_COMPAT17, &SystemData.m_bCompatLineMoveRel));
}
